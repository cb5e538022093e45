#include "puzzles/shell/SettingsRecord.h"

#include "engine/core/Bytes.h"
#include "engine/io/FileSystem.h"
#include "platform/files/FileBackend.h"
#include "puzzles/pentomino/PentominoFigure.h"

namespace {

// Comic flags and the two point counters: the end of every whole file.
constexpr size_t REWARD_BYTES = RewardProgress::COMIC_FLAGS * 4 + 8;

void WriteRewards(ByteWriter& w, const RewardProgress& rewards) {
    for (int32_t flag : rewards.unlocked)
        w.I32(flag);
    w.U32(rewards.availablePoints);
    w.U32(rewards.totalPoints);
}

// The comic flags and points from the last bytes of data, when they look like a record's tail:
// every flag 0 or 1 and no more points to spend than were ever earned.
bool ReadRewardTail(std::span<const uint8_t> data, RewardProgress& rewards) {
    if (data.size() < REWARD_BYTES)
        return false;
    ByteReader r(data.subspan(data.size() - REWARD_BYTES));
    RewardProgress staged;
    for (int32_t& flag : staged.unlocked) {
        flag = r.I32();
        if (flag != 0 && flag != 1)
            return false;
    }
    staged.availablePoints = r.U32();
    staged.totalPoints = r.U32();
    if (!r.Ok() || staged.availablePoints > staged.totalPoints)
        return false;
    rewards = staged;
    return true;
}

} // namespace

SettingsRecord::SettingsRecord() {
    // No figure chosen yet: the Pentomino screen opens its chooser.
    sudoku.pentominoFigure = -1;
    // Sounds start on: the Sudoku option switches every effect of the program, and a new player
    // who never opened its settings should not find the games silent after a visit to Sudoku.
    sudoku.sound = 1;
}

std::vector<uint8_t> EncodeSettings(const SettingsRecord& record,
                                    std::span<const PentominoFigure> figures,
                                    const RewardProgress& rewards) {
    std::vector<uint8_t> out;
    out.reserve(SudokuSettings::BYTES + 4096 + REWARD_BYTES + figures.size() * 8);
    record.sudoku.Encode(out);
    ByteWriter w(out);
    WriteCubeSettings(w, record.cube);
    w.U32(static_cast<uint32_t>(figures.size()));
    for (const PentominoFigure& figure : figures) {
        w.I32(figure.identity);
        w.I32(figure.solved != 0 ? 1 : 0);
    }
    record.logicGrid.Write(w);
    WriteRewards(w, rewards);
    return out;
}

SettingsDecodeResult DecodeSettings(std::span<const uint8_t> bytes, SettingsRecord& record,
                                    std::span<PentominoFigure> figures, RewardProgress& rewards) {
    SettingsDecodeResult result;
    auto damaged = [&result](const char* item) {
        if (result.complete) {
            result.complete = false;
            result.damagedItem = item;
        }
    };
    // Reading stops at a list that cannot be followed; the rewards may still sit at the end.
    auto stop = [&](const char* item, size_t offset) {
        damaged(item);
        if (bytes.size() >= offset + REWARD_BYTES)
            static_cast<void>(ReadRewardTail(bytes, rewards));
        return result;
    };

    if (bytes.size() < SudokuSettings::BYTES)
        return stop("Sudoku game", 0);
    // A block with impossible cells leaves the Sudoku as a fresh player's; it has a fixed size, so
    // the items after it are still found.
    if (!SudokuSettings::Decode(bytes.first(SudokuSettings::BYTES), record.sudoku))
        damaged("Sudoku game");

    ByteReader r(bytes.subspan(SudokuSettings::BYTES));
    auto offset = [&] { return bytes.size() - r.Remaining(); };
    {
        ByteReader attempt = r;
        if (!ReadCubeSettings(attempt, record.cube))
            return stop("cube game", offset());
        r = attempt;
    }

    const size_t figuresAt = offset();
    const uint32_t figureCount = r.U32();
    if (!r.Ok() || figureCount > r.Remaining() / 8)
        return stop("Pentomino figures", figuresAt);
    for (uint32_t i = 0; i < figureCount; ++i) {
        const int32_t identity = r.I32();
        const int32_t solved = r.I32();
        for (PentominoFigure& figure : figures) {
            if (figure.identity == identity) {
                figure.solved = solved != 0 ? 1 : 0;
                break;
            }
        }
    }

    {
        ByteReader attempt = r;
        if (!LogicGridSave::Read(attempt, record.logicGrid))
            return stop("logic grid", offset());
        r = attempt;
    }

    if (r.Remaining() < RewardProgress::COMIC_FLAGS * 4) {
        damaged("comic flags");
        return result;
    }
    for (int32_t& flag : rewards.unlocked)
        flag = r.I32();
    // A counter the file cut off reads as no points.
    const bool pointsWhole = r.Remaining() >= 8;
    rewards.availablePoints = r.Remaining() >= 4 ? r.U32() : 0;
    rewards.totalPoints = r.Remaining() >= 4 ? r.U32() : 0;
    if (!pointsWhole)
        damaged("points");
    else if (r.Remaining() != 0)
        damaged("end of file");
    return result;
}

void SettingsFile::Read(FileSystem& files, SettingsRecord& record,
                        std::span<PentominoFigure> figures, RewardProgress& rewards,
                        std::string& warning) {
    warning.clear();
    Folder* root = files.Root();
    const FileEntry* entry = root != nullptr ? root->FindFile(SETTINGS_FILE) : nullptr;
    if (entry == nullptr)
        return;
    const std::string path = files.HostPath(entry);
    // A link would take reading, and the saves after it, to a file outside the player's folder.
    // It is left unread; the first save puts a file of our own in its place.
    if (Platform::Files().IsLink(path)) {
        warning = "settings.dat is a link to another file; it is not followed, and progress is "
                  "saved in a file of its own in its place";
        return;
    }
    std::vector<uint8_t> bytes;
    if (!files.ReadAll(root, SETTINGS_FILE, MAX_BYTES, bytes)) {
        // Too large to be a settings file, or unreadable: either way it is moved aside rather
        // than replaced by the next save, since it may still be somebody's progress.
        const bool kept = Platform::Files().Rename(path, path + ".bad");
        warning = kept ? "settings.dat cannot be read; kept it as settings.dat.bad and started "
                         "with fresh settings"
                       : "settings.dat cannot be read; starting with fresh settings";
        return;
    }
    const SettingsDecodeResult result = DecodeSettings(bytes, record, figures, rewards);
    if (result.complete)
        return;
    // The damaged file is replaced at exit, so its bytes are kept for whoever wants them back.
    const bool kept = files.ReplaceFile(root, SETTINGS_BAD_FILE, bytes.data(),
                                        static_cast<int32_t>(bytes.size()));
    warning = "settings.dat is damaged (" + result.damagedItem + "); kept what could be read" +
              (kept ? ", the original is saved as settings.dat.bad"
                    : ", and settings.dat.bad could not be written");
}

bool SettingsFile::Write(FileSystem& files, const SettingsRecord& record,
                         std::span<const PentominoFigure> figures, const RewardProgress& rewards) {
    const std::vector<uint8_t> bytes = EncodeSettings(record, figures, rewards);
    return files.Root() != nullptr && files.ReplaceFile(files.Root(), SETTINGS_FILE, bytes.data(),
                                                        static_cast<int32_t>(bytes.size()));
}
