/*
 * Tests how the content folder is found: from the executable's place by default, or from an
 * environment variable when that names a folder. The variable belongs to the whole process, so
 * each test changes it through a scoped guard that restores it.
 */
#include "content/files/ContentFiles.h"
#include "engine/core/Log.h"
#include "kits/sdk/SdkSettings.h"
#include "tests/support/TestEngine.h"
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Sets the override for one test and puts back what was there.
class ContentDirOverride {
public:
    // The old value is copied into a string before anything is set, because setenv may invalidate
    // the pointer getenv returned. An empty optional removes the variable for the guard's
    // lifetime.
    explicit ContentDirOverride(const std::optional<std::string>& value) {
        if (const char* old = std::getenv(content::kContentDirVariable)) before = old;
        if (value)
            setenv(content::kContentDirVariable, value->c_str(), 1);
        else
            unsetenv(content::kContentDirVariable);
    }
    ~ContentDirOverride() {
        if (before)
            setenv(content::kContentDirVariable, before->c_str(), 1);
        else
            unsetenv(content::kContentDirVariable);
    }

private:
    // Empty when the variable was not set at all, which is different from being set to an empty
    // string.
    std::optional<std::string> before;
};

class ContentFilesTest : public testing_support::EngineTest {
protected:
    // Follows Linux's link to the running program, so /a/bin/test leads to
    // /a/share/dropcity/content. canonical resolves the dots and throws if the folder does not
    // exist.
    static fs::path BuildContent() {
        return fs::canonical(fs::read_symlink("/proc/self/exe").parent_path() / ".." / "share" / "dropcity" /
                             "content");
    }
};

TEST_F(ContentFilesTest, TheShippedFilesAreFoundFromTheExecutable) {
    ContentDirOverride none(std::nullopt);
    engine::LogCapture log;
    EXPECT_EQ(fs::canonical(content::ContentDirectory()), BuildContent());
    EXPECT_TRUE(sdk::SdkSettings::Load(content::ContentFile("settings.json")));
    EXPECT_EQ(sdk::SdkSettings::Current().mediationAppKey, "4a0c6e52f");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ContentFilesTest, TheOverrideWinsAndOneThatIsNoFolderIsLoggedAndPassedOver) {
    {
        ContentDirOverride mine(DataDir());
        EXPECT_EQ(content::ContentDirectory(), DataDir());
        EXPECT_EQ(fs::path(content::ContentFile("settings.json")), fs::path(DataDir()) / "settings.json");
    }
    // Two kinds of bad value: a path where nothing exists, and one that exists but is a file.
    for (const std::string& bad : {DataDir() + "/absent", std::string("/proc/self/exe")}) {
        SCOPED_TRACE(bad);
        ContentDirOverride wrong(bad);
        // A new capture each time round keeps the first path's message from satisfying the check
        // for the second.
        engine::LogCapture log;
        EXPECT_EQ(fs::canonical(content::ContentDirectory()), BuildContent());
        EXPECT_TRUE(log.Contains("is not a folder"));
    }
}

} // namespace
