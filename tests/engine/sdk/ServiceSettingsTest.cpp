/*
 * Checks how the service settings and the remote configuration defaults are read from the content
 * root. A missing file is fine and leaves the built-in values, while a file with bad content
 * raises a ContentError that names the file and the problem. The fixture points the root at an
 * empty temporary folder, into which tests write the files they need before calling the loaders.
 */
#include "engine/sdk/ServiceSettings.h"

#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Resources.h"
#include "support/TempDir.h"

using engine::sdk::ServiceSettings;

namespace {

class ServiceSettingsTest : public ::testing::Test {
protected:
    // The old root is read in the initializer list, before the body replaces it. The destructor's
    // body puts it back before the temporary folder is destroyed.
    ServiceSettingsTest() : previousRoot_(engine::Resources::Root()) { engine::Resources::SetRoot(root.str()); }
    ~ServiceSettingsTest() override { engine::Resources::SetRoot(previousRoot_); }
    testsupport::TempDir root;

private:
    std::string previousRoot_;
};

TEST_F(ServiceSettingsTest, WithoutTheFileNothingIsUploadedOrFetched) {
    const ServiceSettings settings = ServiceSettings::Load();
    EXPECT_EQ(settings.analyticsUrl, "");
    EXPECT_EQ(settings.remoteConfigUrl, "");
    EXPECT_EQ(settings.analyticsTable, "crushwell.events");
    // A missing defaults file gives an empty object, not an error.
    EXPECT_EQ(engine::sdk::LoadRemoteConfigDefaults().Dump(), "{}");
}

TEST_F(ServiceSettingsTest, TheFileSetsTheAddressesTableAndSizes) {
    root.Write("Settings/Services.json", R"({"analyticsUrl": "http://127.0.0.1:8123", "analyticsTable": "db.t",
        "remoteConfigUrl": "https://127.0.0.1/c.json", "queueCapacity": 50, "batchSize": 10, "analyticsUser": "game"})");
    const ServiceSettings settings = ServiceSettings::Load();
    EXPECT_EQ(settings.analyticsUrl, "http://127.0.0.1:8123");
    EXPECT_EQ(settings.analyticsTable, "db.t");
    EXPECT_EQ(settings.remoteConfigUrl, "https://127.0.0.1/c.json");
    EXPECT_EQ(settings.queueCapacity, 50);
    EXPECT_EQ(settings.batchSize, 10);
    EXPECT_EQ(settings.analyticsUser, "game");
}

TEST_F(ServiceSettingsTest, ABadSettingIsAContentErrorNamingTheFileAndTheProblem) {
    // Each document breaks one rule, and the text beside it is a piece the message must contain.
    // Unknown keys are refused too, so a misspelt setting cannot pass unnoticed.
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {R"({"analyticsUrl": 5})", "analyticsUrl"},
        {R"({"analyticsUrl": "http://user:pw@127.0.0.1"})", "credentials"},
        {R"({"remoteConfigUrl": "file:///etc/passwd"})", "not an http"},
        {R"({"analyticsTable": "x; DROP TABLE y"})", "not a table name"},
        {R"({"queueCapacity": 0})", "queueCapacity"},
        {R"({"password": "secret"})", "unknown setting"},
        {R"([1])", "expected a JSON object"},
    };
    for (const auto& c : cases) {
        root.Write("Settings/Services.json", c.json);
        try {
            ServiceSettings::Load();
            ADD_FAILURE() << c.json << " was taken";
        } catch (const engine::ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Services.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.problem), std::string::npos) << message;
            // This matters for the address with credentials: the message must say what is wrong
            // without repeating the password, since errors can end up in logs.
            EXPECT_EQ(message.find("pw@"), std::string::npos) << message;
        }
    }
}

TEST_F(ServiceSettingsTest, RemoteDefaultsThatAreNoJsonObjectAreAContentErrorNamingTheFile) {
    // The first text is valid JSON but no object, the second is cut off.
    for (const char* text : {"[1, 2]", "{ \"a\": "}) {
        root.Write("RemoteConfig.json", text);
        try {
            engine::sdk::LoadRemoteConfigDefaults();
            ADD_FAILURE() << text << " was taken";
        } catch (const engine::ContentError& error) {
            EXPECT_NE(std::string(error.what()).find("RemoteConfig.json"), std::string::npos) << error.what();
        }
    }
    // A good file in the same place then loads, so the earlier failures leave nothing behind.
    root.Write("RemoteConfig.json", R"({"a": 1})");
    EXPECT_EQ(engine::sdk::LoadRemoteConfigDefaults().Dump(), R"({"a":1})");
}

TEST_F(ServiceSettingsTest, ThePasswordComesFromTheNamedEnvironmentVariableOnly) {
    ServiceSettings settings;
    settings.passwordVariable = "CRUSHWELL_TEST_STORE_PASSWORD";
    // The variable is unset first so that a value from the surrounding environment cannot change
    // the result.
    unsetenv("CRUSHWELL_TEST_STORE_PASSWORD");
    EXPECT_EQ(settings.Password(), "");
    setenv("CRUSHWELL_TEST_STORE_PASSWORD", "hunter2", 1);
    // The same settings object now gives another answer, so the variable is read at the call and
    // not stored.
    EXPECT_EQ(settings.Password(), "hunter2");
    // The environment belongs to the whole process, so the variable is removed again for later
    // tests.
    unsetenv("CRUSHWELL_TEST_STORE_PASSWORD");
}

}  // namespace
