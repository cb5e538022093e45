/*
 * Checks the loaders behind the game's data against hand-built inputs: encoded text blocks,
 * integer-only formatting, the settings file in a temporary folder, the sound bank against a
 * recording mixer, and the image table over a written fixture pack. Each test builds what it loads
 * itself, so no test depends on another. The settings tests get a fresh FileSystem through Files()
 * before each load or save, so every call sees what is on disk at that moment.
 */
#include "bowling/app/SettingsFile.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/resources/SoundBank.h"
#include "bowling/resources/TextFormat.h"
#include "bowling/resources/TextTable.h"
#include "bowling/sim/Settings.h"
#include "engine/io/FileSystem.h"
#include "platform/Sound.h"
#include "tests/bowling/app/BowlingPack.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

namespace {

using namespace TestSupport;

// Each block is four integers and a UTF-16 text, as the calls below pass them; the helper only
// shortens the encoder's full name.
std::vector<uint8_t> Loc(std::vector<BowlingPack::Block> blocks) {
    return BowlingPack::EncodeLoc(blocks);
}

// Paragraphs split at each "\r\n\r\n", while a single "\r\n" stays inside a paragraph. Block 3
// traced: "x\r\n\r\n\r\n\r\ny\r\n\r\n" splits into "x", "", "y", "", which makes four paragraphs.
TEST(TextTable, SplitsParagraphsAtEveryBlankLine) {
    TextTable table;
    ASSERT_TRUE(table.Load(Loc({{1, 2, 3, 4, u"one paragraph\r\nwith two lines"},
                                {0, 0, 0, 0, u"a\r\n\r\nb"},
                                {0, 0, 0, 0, u""},
                                {-5, 7, 0, 9, u"x\r\n\r\n\r\n\r\ny\r\n\r\n"}})));
    // The empty third block still counts, so the count is the number of blocks written, not of
    // non-empty texts.
    ASSERT_EQ(table.Count(), 4);
    EXPECT_EQ(table.Block(0).a, 1);
    EXPECT_EQ(table.Block(0).d, 4);
    EXPECT_EQ(table.Block(3).a, -5);
    EXPECT_EQ(table.ParagraphCount(0), 1);
    EXPECT_EQ(table.Paragraph(0, 0), u"one paragraph\r\nwith two lines");
    EXPECT_EQ(table.ParagraphCount(1), 2);
    EXPECT_EQ(table.Paragraph(1, 0), u"a");
    EXPECT_EQ(table.Paragraph(1, 1), u"b");
    // Asking past the last paragraph gives no value at all, which a caller can tell apart from an
    // empty paragraph.
    EXPECT_FALSE(table.Paragraph(1, 2).has_value());
    // An empty text is one empty paragraph, not zero paragraphs.
    EXPECT_EQ(table.ParagraphCount(2), 1);
    // Separators back to back make an empty page; one at the end an empty last page.
    ASSERT_EQ(table.ParagraphCount(3), 4);
    EXPECT_EQ(table.Paragraph(3, 1), u"");
    EXPECT_EQ(table.Paragraph(3, 2), u"y");
    EXPECT_EQ(table.Paragraph(3, 3), u"");
    // A number the file does not have is an empty block, never a read outside the table.
    EXPECT_EQ(table.Text(99), u"");
    EXPECT_EQ(table.Text(-1), u"");
}

// Each damaged buffer must be refused while the table keeps serving what the last successful Load
// gave it, so a failed Load neither clears nor half-replaces the table.
TEST(TextTable, RefusesDamagedFilesAndKeepsWhatItHad) {
    TextTable table;
    ASSERT_TRUE(table.Load(Loc({{0, 0, 0, 0, u"kept"}})));
    const std::vector<uint8_t> good = Loc({{0, 0, 0, 0, u"abc"}, {0, 0, 0, 0, u"def"}});
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 40)); // short header
    bad.push_back(good);
    bad.back()[0] = 'X';                                               // magic
    bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 2)); // last text unterminated
    bad.push_back(good);
    bad.back()[48] = 3; // one block more than the data holds
    bad.push_back(good);
    bad.back()[51] = 0x80; // negative count
    bad.push_back(good);
    bad.back()[51] = 0x7F; // a count that would allocate gigabytes
    // The case index goes into the message, so a failure points at the one damaged buffer that was
    // accepted.
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(table.Load(bad[i])) << "case " << i;
        EXPECT_EQ(table.Text(0), u"kept") << "case " << i;
    }
    // After six refusals the good buffer still loads and replaces "kept", so refusing leaves the
    // table usable.
    EXPECT_TRUE(table.Load(good));
    EXPECT_EQ(table.Text(1), u"def");
}

// Only %d, %i and %u take a value, in order from the list. Width and the '-' flag are honoured,
// "%%" gives one '%', and every other conversion is copied untouched without using up a value.
TEST(FormatIntegers, ExpandsOnlyIntegerConversions) {
    struct Case {
        std::u16string format;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"%d / %d", u"2 / 3"},
        {u"Page %i of %u", u"Page 2 of 3"},
        {u"%3d|%-3d|%03d", u"  2|3  |%03d"}, // a third conversion has no value left
        {u"%s %n %x %d", u"%s %n %x 2"},     // never a string, a write or another type
        {u"100%% %d", u"100% 2"},
        {u"%", u"%"},
        {u"%d", u"2"},
    };
    // Every format gets the values 2 and 3; values left over, as with the single "%d", are
    // ignored.
    for (const Case& c : cases)
        EXPECT_EQ(FormatIntegers(c.format, {2, 3}), c.expected);
    EXPECT_EQ(FormatIntegers(u"%d", {-42}), u"-42");
    // A width smaller than the number never cuts it: 300 in "%3d" stays "300".
    EXPECT_EQ(FormatIntegers(u"%3d", {300}), u"300");
    // The third argument caps the result's length: "Page 12 of 34 pages" is cut after 15
    // characters to "Page 12 of 34 p".
    EXPECT_EQ(FormatIntegers(u"Page %d of %d pages", {12, 34}, 15), u"Page 12 of 34 p");
}

class SettingsFileTest : public ::testing::Test {
protected:
    FileSystem& Files() {
        // Each call replaces the previous FileSystem, so a reference returned earlier must not be
        // used past the next call. The result of Init is not checked here.
        files = std::make_unique<FileSystem>(String::FromUtf8(folder.Path().string()));
        (void)files->Init();
        return *files;
    }
    TempFolder folder;
    std::unique_ptr<FileSystem> files;
};

// With no file present, Load reports Created, leaves the message empty and fills in the defaults
// checked below.
TEST_F(SettingsFileTest, MissingFileGivesTheDefaultsAndASaveCreatesIt) {
    Settings settings;
    std::string message;
    EXPECT_EQ(SettingsFile::Load(Files(), settings, message), SettingsFile::LoadResult::Created);
    EXPECT_EQ(message, "");
    EXPECT_EQ(settings.volume, 192);
    EXPECT_EQ(settings.pinSize, 8);
    EXPECT_EQ(settings.lane, 0);
    EXPECT_TRUE(settings.soundOn);

    settings.volume = 17;
    settings.soundOn = false;
    ASSERT_TRUE(settings.InsertHighScore(123, 7, u"ann"));
    ASSERT_TRUE(SettingsFile::Save(Files(), settings));
    // A saved file is exactly 288 bytes, and no Settings.dat.tmp is left beside it.
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "Settings.dat"), 288u);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Settings.dat.tmp"));
    Settings read;
    EXPECT_EQ(SettingsFile::Load(Files(), read, message), SettingsFile::LoadResult::Loaded);
    // Comparing the full byte images checks that every field, the inserted high score included,
    // survives the round trip.
    EXPECT_EQ(read.ToBytes(), settings.ToBytes());
}

TEST_F(SettingsFileTest, WrongSizeIsKeptAsideBeforeTheDefaultsAreUsed) {
    WriteFile(folder / "Settings.dat", "0123456789");
    Settings settings;
    // The volume is moved away from its default first, so the check below shows that Load
    // overwrote the caller's settings rather than leaving them.
    settings.volume = 3;
    std::string message;
    EXPECT_EQ(SettingsFile::Load(Files(), settings, message),
              SettingsFile::LoadResult::ReplacedDamaged);
    EXPECT_EQ(settings.volume, 192);
    // The message names where the old file went and is a single line.
    EXPECT_NE(message.find("Settings.dat.bad"), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_EQ(BowlingPack::ReadWhole(folder.Path() / "Settings.dat.bad"), "0123456789");
}

// A mixer that records what the bank asks of it.
class RecordingSound final : public Platform::Sound {
public:
    bool Init(int32_t, int32_t) override { return true; }
    void Close() override {}
    // Sample ids count up from 1 for each non-empty load and are 0 for empty data, so a played id
    // tells which load it came from.
    int32_t LoadSample(const uint8_t*, size_t size) override { return size > 0 ? ++samples : 0; }
    void FreeSample(int32_t) override { ++freed; }
    // The returned channel is the number of plays so far and is always positive, and IsPlaying
    // treats every positive channel as busy.
    int32_t Play(int32_t sample) override {
        played.push_back(sample);
        return static_cast<int32_t>(played.size());
    }
    void SetVolume(int32_t, int32_t volume) override { volumes.push_back(volume); }
    void SetPaused(int32_t, bool) override {}
    void Stop(int32_t channel) override { stopped.push_back(channel); }
    bool IsPlaying(int32_t channel) const override { return channel > 0; }

    int32_t samples = 0;
    int32_t freed = 0;
    std::vector<int32_t> played, volumes, stopped;
};

// With the switch off nothing reaches the mixer and the effect has channel -1. With it on, a
// second Play of an effect that is still playing is dropped. FewPins is sample 3, the third one
// loaded, and its channel gets the settings' volume, 99.
TEST(SoundBank, PlaysEachEffectOnceUntilStopAllAndOnlyWithTheSwitchOn) {
    TempFolder folder;
    BowlingPack::Write(folder.Path());
    FileSystem files(String::FromUtf8(folder.Path().string()));
    ASSERT_EQ(files.Init(), 0);
    RecordingSound sound;
    Settings settings;
    settings.volume = 99;
    {
        SoundBank bank(sound, settings);
        ASSERT_TRUE(bank.LoadSamples(files));
        settings.soundOn = false;
        bank.Play(SoundBank::FewPins);
        EXPECT_TRUE(sound.played.empty());
        EXPECT_EQ(bank.Channel(SoundBank::FewPins), -1);
        settings.soundOn = true;
        bank.Play(SoundBank::FewPins);
        bank.Play(SoundBank::FewPins);
        EXPECT_EQ(sound.played, std::vector<int32_t>{3});
        EXPECT_EQ(sound.volumes, std::vector<int32_t>{99});
        EXPECT_TRUE(bank.IsPlaying(SoundBank::FewPins));
        bank.Play(7); // an unknown id is the ball
        EXPECT_EQ(sound.played, (std::vector<int32_t>{3, 1}));
        // StopAll issues one Stop for all channels. After it the effect counts as stopped and
        // plays again, which makes three plays.
        bank.StopAll();
        EXPECT_EQ(sound.stopped, std::vector<int32_t>{Platform::Sound::ALL_CHANNELS});
        EXPECT_FALSE(bank.IsPlaying(SoundBank::FewPins));
        bank.Play(SoundBank::FewPins);
        EXPECT_EQ(sound.played.size(), 3u);
    }
    // Leaving the block destroys the bank, which frees each of the four samples it loaded.
    EXPECT_EQ(sound.freed, 4);
}

TEST(ImageTable, MenuGroupSkipsTheReservedEntryAndNamesAMissingPicture) {
    TempFolder folder;
    BowlingPack::Write(folder.Path());
    {
        FileSystem files(String::FromUtf8(folder.Path().string()));
        ASSERT_EQ(files.Init(), 0);
        ImageTable images(files);
        EXPECT_TRUE(images.LoadMenuGroup());
        for (int32_t i : {0, 13, 15, 20, 42, 43, 44})
            EXPECT_NE(images.Image(i), nullptr) << i;
        for (int32_t i : {14, 21, 31, 45})
            EXPECT_EQ(images.Image(i), nullptr) << i;
        // A lane loads its background and pin setter once; lanes 0 and 1 share the setter.
        EXPECT_TRUE(images.LoadLane(0));
        EXPECT_FALSE(images.LoadLane(0));
        EXPECT_NE(images.Image(39), nullptr);
        EXPECT_TRUE(images.LoadLane(1));
        EXPECT_FALSE(images.LoadLane(4));
    }
    // With one of the group's files removed, LoadMenuGroup fails and writes the id of the picture
    // it could not load through its optional pointer. failed starts at -1, so the check shows it
    // was written.
    std::filesystem::remove(folder.Path() / "keysNumbers.mgf");
    FileSystem files(String::FromUtf8(folder.Path().string()));
    ASSERT_EQ(files.Init(), 0);
    ImageTable images(files);
    int32_t failed = -1;
    EXPECT_FALSE(images.LoadMenuGroup(&failed));
    EXPECT_EQ(failed, ImageTable::KeysNumbers);
}

} // namespace
