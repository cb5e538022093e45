/*
 * Keeps one record per sound listed in XML\sounds.xml and drives the sound layer through them.
 * Init fills the list and opens the layer. LoadSamples then reads each file into memory and trades
 * it for a sample handle. Play, Pause and Stop track each record's channel and state. FreeAll,
 * called by LoadSamples and the destructor, returns every record to not loaded. While the layer is
 * not enabled, loading and playing do nothing.
 */
#include "puzzles/app/SoundManager.h"

#include "engine/io/FileSystem.h"
#include "platform/Sound.h"
#include "puzzles/resources/XmlText.h"

#include <tinyxml2.h>

namespace {

constexpr int32_t MAX_DESCRIPTION_BYTES = 4 * 1024 * 1024;
// The program's sounds are short effects and a few tunes; a file beyond this is not read.
constexpr int32_t MAX_SOUND_BYTES = 64 * 1024 * 1024;

} // namespace

SoundManager::SoundManager(Platform::Sound& sound, FileSystem& fileSystem)
    : sound(&sound), fileSystem(&fileSystem) {}

SoundManager::~SoundManager() {
    FreeAll();
}

bool SoundManager::ParseDescription(const char* text, size_t size) {
    sounds.Clear();
    tinyxml2::XMLDocument document;
    if (document.Parse(text, size) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::string_view(root->Name()) != "Sounds")
        return false;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element != nullptr;
         element = element->NextSiblingElement()) {
        SoundRecord record;
        record.name = ByteString(element, "name");
        record.file = ByteString(element, "file");
        // Both flags count by presence alone, so music="false" still marks music; a sound is an
        // effect exactly when it is not music.
        record.loadRaw = element->Attribute("LoadRaw") != nullptr;
        record.isMusic = element->Attribute("music") != nullptr;
        record.isEffect = !record.isMusic;
        sounds.Append(std::move(record));
    }
    return true;
}

bool SoundManager::Init() {
    Folder* root = fileSystem->Root();
    Folder* xml = root != nullptr ? fileSystem->FindFolder(root, u"XML") : nullptr;
    std::vector<uint8_t> text;
    // A missing folder or unreadable file stops here with the layer not started; a file that fails
    // to parse still starts the layer, with an empty list.
    if (xml == nullptr || !fileSystem->ReadAll(xml, u"sounds.xml", MAX_DESCRIPTION_BYTES, text))
        return false;
    (void)ParseDescription(reinterpret_cast<const char*>(text.data()), text.size());
    enabled = sound->Init(MIX_RATE, CHANNELS);
    return enabled;
}

void SoundManager::LoadSamples(const String& folderPath) {
    if (!enabled)
        return;
    // Earlier samples are freed first, which also puts every record back to not loaded; records
    // whose file cannot be read or decoded stay that way.
    FreeAll();
    Folder* root = fileSystem->Root();
    Folder* folder = root != nullptr ? fileSystem->FindFolder(root, folderPath) : nullptr;
    if (folder == nullptr)
        return;
    for (SoundRecord& record : sounds) {
        if (!fileSystem->ReadAll(folder, record.file, MAX_SOUND_BYTES, record.data)) {
            record.data.clear();
            continue;
        }
        record.sample = sound->LoadSample(record.data.data(), record.data.size());
        // A file the sound layer cannot decode counts as missing: nothing could ever play it.
        if (record.sample == 0) {
            record.data = {};
            continue;
        }
        record.state = SOUND_STOPPED;
    }
}

void SoundManager::Play(int32_t index) {
    if (!enabled || !Valid(index))
        return;
    SoundRecord& record = sounds[index];
    // Effects are skipped while effects are switched off.
    if (record.isEffect && !effectsOn)
        return;
    if (record.sample == 0)
        return;
    // A negative channel means the layer played nothing; the record is still marked playing with
    // channel -1, so a later Stop only resets its state.
    const int32_t channel = sound->Play(record.sample);
    if (channel >= 0) {
        // The layer hands out free channels only, so any other sound still holding this one has
        // finished; forgetting it keeps a later Stop of that sound off the new one.
        for (SoundRecord& other : sounds) {
            if (other.channel == channel) {
                other.channel = -1;
                if (other.state == SOUND_PLAYING || other.state == SOUND_PAUSED)
                    other.state = SOUND_STOPPED;
            }
        }
        const int32_t volume = record.isMusic ? musicVolume : effectsVolume;
        // Percent is scaled to the layer's range: 100 gives 250, and 40 gives 100.
        sound->SetVolume(channel, volume * 250 / 100);
    }
    record.channel = channel;
    record.state = SOUND_PLAYING;
}

void SoundManager::PlayByName(const String& name) {
    const int32_t index = IndexOf(name);
    if (index >= 0)
        Play(index);
}

void SoundManager::Pause(int32_t index, bool paused) {
    if (!enabled || !Valid(index))
        return;
    SoundRecord& record = sounds[index];
    if (record.channel >= 0)
        sound->SetPaused(record.channel, paused);
    // Only loaded records change state: pausing sets paused and resuming sets playing, even for a
    // stopped sound without a channel.
    if (record.state >= SOUND_STOPPED)
        record.state = paused ? SOUND_PAUSED : SOUND_PLAYING;
}

void SoundManager::Stop(int32_t index) {
    if (!enabled || !Valid(index))
        return;
    SoundRecord& record = sounds[index];
    if (record.channel >= 0)
        sound->Stop(record.channel);
    // The channel is forgotten even when none was held; a record that is not loaded keeps that
    // state.
    record.channel = -1;
    if (record.state != SOUND_NOT_LOADED)
        record.state = SOUND_STOPPED;
}

void SoundManager::SetEffectsOn(bool on) {
    // Only effects that are playing are stopped; paused effects keep their state.
    if (!on) {
        for (int32_t i = 0; i < sounds.Count(); ++i) {
            if (sounds[i].isEffect && sounds[i].state == SOUND_PLAYING)
                Stop(i);
        }
    }
    effectsOn = on;
}

void SoundManager::FreeAll() {
    for (SoundRecord& record : sounds) {
        if (record.sample != 0) {
            // Stops the channel before freeing the sample it plays.
            if (record.channel >= 0)
                sound->Stop(record.channel);
            sound->FreeSample(record.sample);
        }
        record.sample = 0;
        record.channel = -1;
        record.state = SOUND_NOT_LOADED;
        record.data = {};
    }
}

int32_t SoundManager::IndexOf(const String& name) const {
    // A linear search; with duplicate names the first record wins.
    for (int32_t i = 0; i < sounds.Count(); ++i) {
        if (sounds[i].name == name)
            return i;
    }
    return -1;
}
