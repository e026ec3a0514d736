/*
 * Checks the JSON reader from text to Value, and from bad text to ContentError. Good input is
 * examined through the Value tree: kinds, key order and number limits. Bad input must yield an
 * error that carries the file name passed to Read, a place and a problem, which the last test
 * checks from a table.
 */
#include "engine/core/JsonValueReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(JsonValueReader, ReadsValuesInFileOrderWithTheirKinds) {
    Value value = JsonValueReader::Read(R"({"b": [1, 2.5, "x", true, null], "a": {"n": -9223372036854775808}})", "f.json");
    ASSERT_TRUE(value.isObject());
    // Keys keep the order of the text; sorting would put "a" first.
    EXPECT_EQ(value.keys(), (std::vector<std::string>{"b", "a"}));
    const Value& list = *value.find("b");
    ASSERT_EQ(list.size(), 5u);
    EXPECT_TRUE(list[0].isInteger());
    EXPECT_DOUBLE_EQ(list[1].asNumber(), 2.5);
    EXPECT_EQ(list[2].asString(), "x");
    EXPECT_TRUE(list[3].asBool());
    EXPECT_TRUE(list[4].isNull());
    // The digits without their sign are one more than INT64_MAX, so the minus must be taken into
    // account before the range is judged.
    EXPECT_EQ(value.find("a")->find("n")->asInteger(), INT64_MIN);
}

TEST(JsonValueReader, NestingUpToTheLimitIsReadAndDeeperIsAnError) {
    // Gives empty arrays inside one another: 2 levels make "[[]]".
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    Value deepest = JsonValueReader::Read(nested(JsonValueReader::kMaxDepth), "f.json");
    EXPECT_TRUE(deepest.isArray());
    // Far deeper than the stack would take were the reading recursive.
    EXPECT_THROW(JsonValueReader::Read(nested(JsonValueReader::kMaxDepth + 1), "f.json"), ContentError);
    EXPECT_THROW(JsonValueReader::Read(nested(1'000'000), "f.json"), ContentError);
}

TEST(JsonValueReader, EveryMistakeNamesTheFilePlaceAndProblem) {
    struct Case {
        const char* json;
        const char* where;
        const char* problem;
    };
    // A well-formed value that is out of range is placed by its path, such as a.b[1], while
    // malformed text is placed by line and column. Both count from 1: in the first row the number
    // starts at the 17th character.
    const Case cases[] = {
        {R"({"a": {"b": [0, 1e999]}})", "a.b[1]", "the number 1e999 is out of range (line 1, column 17)"},
        {"{\n \"x\": -1e400}", "x", "the number -1e400 is out of range (line 2, column 7)"},
        {R"({"n": 9223372036854775808})", "n", "the whole number 9223372036854775808 is out of range"},
        {R"([[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]])", "", ""},  // a control: within the limit
        {R"({"name": "X",, })", "line 1, column 14", "malformed JSON"},
        {"", "line 1, column 1", "malformed JSON"},
    };
    for (const Case& c : cases) {
        try {
            JsonValueReader::Read(c.json, "bad.json");
            // Reached when nothing was thrown, which is right just for the control row with its
            // empty problem.
            EXPECT_STREQ(c.problem, "") << "no error for " << c.json;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), "bad.json");
            EXPECT_EQ(error.where(), c.where) << c.json;
            EXPECT_THAT(error.problem(), HasSubstr(c.problem)) << c.json;
            // Catches a control row that throws, since HasSubstr with an empty string matches
            // whatever the message says.
            EXPECT_STRNE(c.problem, "") << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
