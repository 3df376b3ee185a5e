#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "update/update_json.h"

namespace {

// The string member `key` of the text's object: its value, or "<none>".
std::string string_value(const std::string& json, const char* key, size_t size = 64) {
    JsonValue root;
    if (!update_json_parse(json.c_str(), root)) return "<not json>";
    std::string out(size, '#');
    if (update_json_string_value(root, key, out.data(), size) != 0) {
        EXPECT_EQ(out, std::string(size, '#')) << "the buffer must stay unchanged";
        return "<none>";
    }
    return out.c_str();
}

TEST(UpdateJson, StringMembers) {
    struct Case {
        const char* what;
        std::string json;
        std::string expected;
    };
    const Case cases[] = {
        {"plain", R"({"tag_name": "2.0.1"})", "2.0.1"},
        {"among others", R"({"id": 7, "tag_name":"v1.2.3", "draft": false})", "v1.2.3"},
        {"missing", R"({"name": "2.0.1"})", "<none>"},
        {"null", R"({"tag_name": null, "name": "x"})", "<none>"},
        {"a number", R"({"tag_name": 5, "name": "x"})", "<none>"},
        {"an object", R"({"tag_name": {"a": "b"}})", "<none>"},
        {"only nested", R"({"author": {"tag_name": "9.9.9"}})", "<none>"},
        {"inside another string", R"({"body": "\"tag_name\": \"9.9.9\""})", "<none>"},
        {"duplicated", R"({"tag_name": "1.0.1", "tag_name": "9.9.9"})", "<none>"},
        {"escapes decoded", R"({"tag_name": "a\"b\\c\/d\n\u00e9\ud83d\ude00"})", "a\"b\\c/d\n\xc3\xa9\xf0\x9f\x98\x80"},
        {"escaped key", R"({"tag\u005fname": "1.0.1"})", "1.0.1"},
        {"empty", R"({"tag_name": ""})", ""},
        {"root not an object", R"(["tag_name", "1.0.1"])", "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(string_value(c.json, "tag_name"), c.expected) << c.what;
}

TEST(UpdateJson, ValueMustFitWithItsNul) {
    EXPECT_EQ(string_value(R"({"k": "1234567"})", "k", 8), "1234567");
    EXPECT_EQ(string_value(R"({"k": "12345678"})", "k", 8), "<none>");
    EXPECT_EQ(string_value(R"({"k": ""})", "k", 1), "");
}

TEST(UpdateJson, MalformedTextIsRefused) {
    const char* bad[] = {
        "",
        "{",
        R"({"a": "b")",
        R"({"a": "b"} x)",
        R"({"a" "b"})",
        R"({"a": "b",})",
        R"({a: "b"})",
        R"({"a": 'b'})",
        R"({"a": "unterminated})",
        "{\"a\": \"raw\ncontrol\"}",
        R"({"a": "\x41"})",
        R"({"a": "\u12"})",
        R"({"a": "\u0000"})",
        R"({"a": "\ud83d"})",
        R"({"a": "\ude00"})",
        R"({"a": "\ud83d\u0041"})",
        R"({"a": 01})",
        R"({"a": 1.})",
        R"({"a": -})",
        R"({"a": 1e})",
        R"({"a": tru})",
        R"({"a": [1, 2,]})",
        R"({"a": [1 2]})",
    };
    for (const char* text : bad) {
        JsonValue root;
        EXPECT_FALSE(update_json_parse(text, root)) << text;
    }
    JsonValue root;
    EXPECT_FALSE(update_json_parse(nullptr, root));
}

TEST(UpdateJson, ValuesOfEveryKind) {
    JsonValue root;
    ASSERT_TRUE(update_json_parse(" {\"n\": -1.5e+3, \"t\": true, \"f\": false, \"z\": null,\r\n"
                                  "\t\"a\": [], \"o\": {}, \"s\": [\"x\", {\"y\": 0}]} ",
                                  root));
    struct Member {
        const char* name;
        JsonValue::Kind kind;
        const char* text;
    };
    const Member members[] = {{"n", JsonValue::Kind::Number, "-1.5e+3"}, {"t", JsonValue::Kind::Boolean, "true"},
                              {"f", JsonValue::Kind::Boolean, "false"},  {"z", JsonValue::Kind::Null, "null"},
                              {"a", JsonValue::Kind::Array, ""},         {"o", JsonValue::Kind::Object, ""}};
    for (const Member& m : members) {
        const JsonValue* value = update_json_member(root, m.name);
        ASSERT_NE(value, nullptr) << m.name;
        EXPECT_EQ(value->kind, m.kind) << m.name;
        EXPECT_EQ(value->text, m.text) << m.name;
    }
    const JsonValue* list = update_json_member(root, "s");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items.size(), 2u);
    EXPECT_EQ(list->items[0].text, "x");
    EXPECT_NE(update_json_member(list->items[1], "y"), nullptr);
    EXPECT_EQ(update_json_member(*list, "y"), nullptr);  // an array has no members
}

TEST(UpdateJson, NestingIsBounded) {
    auto nested = [](int depth) {
        return std::string(depth - 1, '[') + "{}" + std::string(depth - 1, ']');
    };
    JsonValue root;
    EXPECT_TRUE(update_json_parse(nested(kJsonMaxDepth).c_str(), root));
    EXPECT_FALSE(update_json_parse(nested(kJsonMaxDepth + 1).c_str(), root));
    // Far deeper than any stack could follow by recursion alone.
    EXPECT_FALSE(update_json_parse(std::string(1000000, '[').c_str(), root));
}

}  // namespace
