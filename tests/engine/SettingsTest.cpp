// Stored settings: values survive a reload, odd but valid keys round-trip,
// refused keys change nothing, a damaged file is reported once and treated
// as empty, and every write is followed by the after-write hook.
#include "UiFixture.h"

#include "engine/platform/Platform.h"
#include "engine/platform/StoredSettings.h"
#include "fileio/AtomicFile.h"

#include <fstream>

namespace {

using engine::SettingsLoad;
using engine::StoredSettings;

// Drives the settings store against real files in a fresh folder, then through the platform object
// that owns one. Most checks use a second store on the same path, or a repeated load, so that they
// see what reached the disk and not what is in memory. Setting or deleting a key writes the file
// at once, and problems go to the reporter, which has to be set before the call that may fail.
class Settings : public ::testing::Test {
protected:
    Settings() : folder(testui::freshFolder("settings")) {
        // Makes the folder but no file, so a first load finds the settings missing.
        fileio::makeDirectories(folder);
        path = folder + "/settings.txt";
    }
    // Binary mode keeps line ends and zero bytes exactly as given. The temporary stream closes at
    // the end of the statement, so the bytes are on disk before the next load.
    void writeRaw(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    std::string folder;
    std::string path;
};

TEST_F(Settings, ValuesSurviveAReload) {
    {
        StoredSettings first(path);
        EXPECT_EQ(first.load(), SettingsLoad::Missing);
        EXPECT_EQ(first.getInt("SetSoundONorOFF"), 0);  // absent reads as the fallback
        EXPECT_TRUE(first.setInt("SetSoundONorOFF", 1));
        // The key has an equals sign of its own, which must not be taken for the one before the
        // value. The value is the lowest int, written as a subtraction because 2147483648 does not
        // fit an int before the minus is applied.
        EXPECT_TRUE(first.setInt("with = and spaces", -2147483647 - 1));
        EXPECT_TRUE(first.setInt("gone", 5));
        EXPECT_TRUE(first.deleteKey("gone"));
    }
    StoredSettings second(path);
    EXPECT_EQ(second.load(), SettingsLoad::Loaded);
    EXPECT_EQ(second.getInt("SetSoundONorOFF"), 1);
    EXPECT_EQ(second.getInt("with = and spaces"), -2147483647 - 1);
    EXPECT_FALSE(second.hasKey("gone"));
    EXPECT_EQ(second.getInt("gone", 7), 7);
}

TEST_F(Settings, RefusedKeysChangeNothing) {
    StoredSettings settings(path);
    settings.load();
    // An empty key, a key with a line break, which would split its line in the file, and a key of
    // 300 characters.
    for (const std::string& key : {std::string(), std::string("new\nline"), std::string(300, 'k')}) {
        EXPECT_FALSE(settings.setInt(key, 1));
        EXPECT_FALSE(settings.hasKey(key));
    }
    // A refused key must not cause a write, and loading a missing file must not create one.
    EXPECT_FALSE(fileio::fileExists(path));
}

TEST_F(Settings, ADamagedFileIsReportedOnceAndTreatedAsEmpty) {
    // Each entry breaks one rule of the format. The binary one is given its length, 10, because it
    // begins with a zero byte at which a plain C string would end. The empty file counts as
    // damaged, unlike a missing one.
    const std::string damaged[] = {
        "SetSoundONorOFF=1\n",                       // no header line
        "tower-settings 1\nSetSoundONorOFF=one\n",   // not a number
        "tower-settings 1\nSetSoundONorOFF=1",       // torn last line
        "tower-settings 1\nkey=1\nkey=2\n",          // the same key twice
        "tower-settings 1\nno equals sign\n",
        "tower-settings 1\nbig=99999999999\n",       // out of range
        std::string("\x00\xff\x10garbage", 10),
        "",
    };
    for (const std::string& bytes : damaged) {
        writeRaw(bytes);
        std::vector<std::string> reports;
        StoredSettings settings(path);
        settings.setReporter([&](const std::string& problem) { reports.push_back(problem); });
        EXPECT_EQ(settings.load(), SettingsLoad::Damaged) << bytes;
        EXPECT_FALSE(settings.hasKey("SetSoundONorOFF"));
        EXPECT_EQ(reports.size(), 1u);
        // From the second round on, a file with this name is left from the round before, and the
        // new damaged file still has to be moved out of the way.
        EXPECT_TRUE(fileio::fileExists(path + ".damaged"));
        // Kept aside: the next start finds no file and reports nothing.
        EXPECT_EQ(settings.load(), SettingsLoad::Missing);
        EXPECT_EQ(reports.size(), 1u);
        // And new values are stored normally again.
        EXPECT_TRUE(settings.setInt("SetSoundONorOFF", 1));
        StoredSettings reread(path);
        EXPECT_EQ(reread.load(), SettingsLoad::Loaded);
    }
}

TEST_F(Settings, EveryWriteIsFollowedByTheHookAndAFailedWriteIsSaid) {
    StoredSettings settings(path);
    settings.load();
    int hooks = 0;
    settings.setAfterWrite([&] { ++hooks; });
    settings.setInt("a", 1);
    settings.setInt("b", 2);
    settings.deleteKey("a");
    settings.deleteKey("absent");  // nothing to write
    // Setting a, setting b and deleting a are three writes; deleting an absent key is none.
    EXPECT_EQ(hooks, 3);

    // The parent folders do not exist, so the write fails. The call returns false and the hook
    // stays silent, but the value can still be read from memory.
    StoredSettings unwritable(folder + "/no/such/folder/settings.txt");
    std::vector<std::string> reports;
    unwritable.setReporter([&](const std::string& p) { reports.push_back(p); });
    unwritable.setAfterWrite([&] { ++hooks; });
    EXPECT_FALSE(unwritable.setInt("a", 1));
    EXPECT_EQ(unwritable.getInt("a"), 1);  // kept for this run
    EXPECT_FALSE(unwritable.lastError().empty());
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(hooks, 3);
}

class PlatformOnHeadless : public testui::UiTest {};

TEST_F(PlatformOnHeadless, SettingsLiveInTheBackendsFolderAndWritesCommitIt) {
    // The fixture's engine runs on the headless backend, so the platform takes its data folder
    // from there.
    engine::Platform& platform = engine::Platform::install(engine);
    EXPECT_EQ(platform.dataFolder(), backend.headlessStorage().dataFolder());
    EXPECT_EQ(platform.dataPath("pi.dat"), backend.headlessStorage().dataFolder() + "/pi.dat");
    // Commits are compared with a count taken after the install, so any made during it do not
    // matter.
    const int commits = backend.headlessStorage().commits();
    platform.settings().setInt("SetSoundONorOFF", 1);
    EXPECT_EQ(backend.headlessStorage().commits(), commits + 1);
    EXPECT_TRUE(fileio::fileExists(platform.dataPath("settings.txt")));
    EXPECT_EQ(&engine::Platform::install(engine), &platform);  // once per engine
}

TEST(PlatformOptions, TheDataFolderAndPackageIdentifierCanBeGiven) {
    const std::string folder = testui::freshFolder("override");
    engine::Engine bare;
    engine::PlatformOptions options;
    options.dataFolder = folder;
    options.packageIdentifier = "org.example.puzzle";
    engine::Platform& platform = engine::Platform::install(bare, options);
    EXPECT_EQ(platform.dataFolder(), folder);
    EXPECT_EQ(platform.packageIdentifier(), "org.example.puzzle");
    // Installing already loads the settings; the fresh folder has no file yet.
    EXPECT_EQ(platform.settingsLoad(), engine::SettingsLoad::Missing);
    EXPECT_TRUE(platform.settings().setInt("k", 3));
}

}  // namespace
