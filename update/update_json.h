// A small strict JSON reader for the release feed: the whole text is parsed,
// strings are decoded, and a member is found only at the level asked for.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    std::string text;                // a string decoded to UTF-8; a number or literal as written
    std::vector<JsonValue> items;    // array items, or object member values
    std::vector<std::string> names;  // object member names, one per item
};

// Nesting deeper than this is refused rather than followed.
constexpr int kJsonMaxDepth = 32;

// Parses the NUL-terminated text as one JSON value. Returns false on any
// syntax error, a string holding a NUL or an unpaired surrogate, or nesting
// beyond kJsonMaxDepth.
bool update_json_parse(const char* text, JsonValue& root);

// The member `name` of an object; null when the value is not an object, the
// member is missing or the name occurs more than once (a feed that names a
// field twice is ambiguous, so neither value is trusted).
const JsonValue* update_json_member(const JsonValue& object, const char* name);

// Copies the string member `key` of the object into out, NUL-terminated.
// Returns 0, or -1 (out unchanged) when the member is missing, duplicated,
// not a string, or does not fit in size bytes with its NUL.
int update_json_string_value(const JsonValue& object, const char* key, char* out, size_t size);
