/*
 * Checks a JSON view whose reads give an empty value instead of failing. Whether the document held
 * what was asked of it is learned afterwards from IsSound: absent and null values leave it sound,
 * a value of the wrong type spoils it, and text that is not one whole object is unsound from the
 * start.
 */
#include "plugin/base/json.h"
#include "tests/support/editor_test.h"

namespace {

using JsonReading = test::EditorTest;

TEST_F(JsonReading, WhatIsMissingReadsAsEmptyAndSpoilsNothing)
{
    const JsonView json = JsonView::ParseObject(
        LR"({"plan": {"name": "caf\u00e9"}, "ids": [7, "x"], "on": true, "n": 3, "no": null})");
    EXPECT_EQ(json["plan"]["name"].Text(), L"caf\u00e9");
    // Spelling gives a number or a truth value as it is written, while Text is for strings.
    EXPECT_EQ(json["ids"].FirstElement().Spelling(), L"7");
    EXPECT_EQ(json["ids"].Elements().at(1).Text(), L"x");
    EXPECT_EQ(json["on"].Spelling(), L"true");
    EXPECT_EQ(json["n"].Integer(), 3);

    for (const char* key : {"no", "absent"}) {
        EXPECT_EQ(json[key]["deeper"].FirstElement().Text(), L"");
        EXPECT_EQ(json[key].Integer(), 0);
        EXPECT_TRUE(json[key].Elements().empty());
    }
    EXPECT_TRUE(json.IsSound());
}

TEST_F(JsonReading, AWrongTypeReadsAsEmptyAndSpoilsTheDocument)
{
    // Each reader asks for a type that its value does not have. The key "0" must not pass for an
    // array index, and 99999999999 is a number but does not fit 32 bits.
    const std::pair<const char*, bool (*)(const JsonView&)> cases[] = {
        {"[1]", [](const JsonView& value) { return value["key"].IsNull(); }},
        {"{\"0\": 1}", [](const JsonView& value) { return value.FirstElement().IsNull(); }},
        {"{\"0\": 1}", [](const JsonView& value) { return value.Elements().empty(); }},
        {"5", [](const JsonView& value) { return value.Text().empty(); }},
        {"[1]", [](const JsonView& value) { return value.Spelling().empty(); }},
        {"\"5\"", [](const JsonView& value) { return value.Integer() == 0; }},
        {"99999999999", [](const JsonView& value) { return value.Integer() == 0; }},
    };
    for (const auto& [value, readsAsEmpty] : cases) {
        const JsonView json = JsonView::ParseObject(std::string("{\"value\":") + value + "}");
        // The order matters: the document is sound until the read in the next line spoils it.
        EXPECT_TRUE(json.IsSound()) << value;
        EXPECT_TRUE(readsAsEmpty(json["value"])) << value;
        EXPECT_FALSE(json.IsSound()) << value;
    }
}

TEST_F(JsonReading, OnlyAWholeObjectIsADocument)
{
    // The last text nests 100,000 arrays and must be refused without exhausting the stack.
    const std::string texts[] = {"",     "<html>",          "[]",
                                 "null", "{\"a\": \"b\", ", "{\"a\":" + std::string(100'000, '[')};
    for (const std::string& text : texts) {
        const JsonView json = JsonView::ParseObject(text);
        EXPECT_FALSE(json.IsSound()) << text.substr(0, 20);
        EXPECT_TRUE(json["a"].IsNull());
    }
}

} // namespace
