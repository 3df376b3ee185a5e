// The routine catalogue (translated/catalogue.tsv) as data: every routine of
// the program module once, its labels in one routine only, one name per
// address, and the translated routines in step with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "machine/dispatch.h"
#include "translated/game_layer.h"

namespace {

const std::string kTranslatedDir = std::string(TEST_DATA_DIR) + "/../../translated/";

// The module's code: its process entry is the first routine, the one-RTS
// clean-up routine at 0x11d6ae the last.
constexpr uint32_t kFirstEntry = 0x100052, kLastLabel = 0x11d6ae;
constexpr size_t kRoutineCount = 871, kLabelCount = 8142;
// The labels and switch tables named in the routines whose labels are counted.
constexpr size_t kNamedCount = 33;

struct CatalogueRow {
    int line = 0;
    uint32_t entry = 0;
    std::string name;
    std::vector<std::string> aliases;
    uint32_t label_count = 0;
    std::vector<uint32_t> labels;  // empty where only the count is known
    std::vector<uint32_t> named;   // where only the count is known: the addresses that stay where they are
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

bool parse_hex(const std::string& text, uint32_t& value) {
    if (text.size() != 8 || text.compare(0, 2, "0x") != 0) return false;
    value = 0;
    for (size_t i = 2; i < text.size(); i++) {
        const char c = text[i];
        if (c >= '0' && c <= '9') value = value * 16 + static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') value = value * 16 + static_cast<uint32_t>(c - 'a' + 10);
        else return false;
    }
    return true;
}

bool is_identifier(const std::string& name) {
    if (name.empty() || !(name[0] >= 'a' && name[0] <= 'z')) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// Reads the whole file; a malformed line is reported and left out, so the
// checks below still run on the rest.
std::vector<CatalogueRow> read_catalogue(std::vector<std::string>& errors) {
    std::vector<CatalogueRow> rows;
    std::ifstream in(kTranslatedDir + "catalogue.tsv");
    if (!in) {
        errors.push_back("cannot read catalogue.tsv");
        return rows;
    }
    std::string text;
    std::getline(in, text);
    if (text != "entry\tname\taliases\tlabel_count\tlabels\tnamed") errors.push_back("unexpected header: " + text);
    for (int line = 2; std::getline(in, text); line++) {
        const std::string where = "line " + std::to_string(line) + ": ";
        const std::vector<std::string> fields = split(text, '\t');
        CatalogueRow row;
        row.line = line;
        if (fields.size() != 6) {
            errors.push_back(where + "expected 6 fields");
            continue;
        }
        if (!parse_hex(fields[0], row.entry)) errors.push_back(where + "bad entry " + fields[0]);
        row.name = fields[1];
        if (fields[2] != "-") row.aliases = split(fields[2], ',');
        try {
            size_t used = 0;
            row.label_count = static_cast<uint32_t>(std::stoul(fields[3], &used));
            if (used != fields[3].size()) throw std::invalid_argument(fields[3]);
        } catch (const std::exception&) {
            errors.push_back(where + "bad label count " + fields[3]);
        }
        if (fields[4] != "-") {
            for (const std::string& text_label : split(fields[4], ' ')) {
                uint32_t label = 0;
                if (!parse_hex(text_label, label)) errors.push_back(where + "bad label " + text_label);
                row.labels.push_back(label);
            }
        }
        if (fields[5] != "-") {
            for (const std::string& text_address : split(fields[5], ' ')) {
                uint32_t address = 0;
                if (!parse_hex(text_address, address)) errors.push_back(where + "bad named address " + text_address);
                row.named.push_back(address);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The file is read once for all cases.
class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        errors_.clear();
        rows_ = read_catalogue(errors_);
    }
    static const std::vector<CatalogueRow>& rows() { return rows_; }
    static const std::vector<std::string>& errors() { return errors_; }
    static const CatalogueRow* row_at(uint32_t entry) {
        for (const CatalogueRow& row : rows_)
            if (row.entry == entry) return &row;
        return nullptr;
    }

private:
    static inline std::vector<CatalogueRow> rows_;
    static inline std::vector<std::string> errors_;
};

TEST_F(Catalogue, EveryLineParsesAndTheModuleIsComplete) {
    for (const std::string& error : errors()) ADD_FAILURE() << error;
    EXPECT_EQ(rows().size(), kRoutineCount);
    size_t labels = 0;
    for (const CatalogueRow& row : rows()) labels += row.label_count;
    EXPECT_EQ(labels, kLabelCount);
}

TEST_F(Catalogue, EntriesAscendEvenInsideTheModuleCode) {
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(rows().front().entry, kFirstEntry);
    EXPECT_EQ(rows().back().entry, kLastLabel);
    uint32_t previous = 0;
    for (const CatalogueRow& row : rows()) {
        EXPECT_EQ(row.entry % 2, 0u) << "line " << row.line;
        EXPECT_GE(row.entry, kFirstEntry) << "line " << row.line;
        EXPECT_LE(row.entry, kLastLabel) << "line " << row.line;
        EXPECT_GT(row.entry, previous) << "line " << row.line;
        previous = row.entry;
    }
}

TEST_F(Catalogue, LabelListsStartAtTheEntryAscendAndHaveTheStatedLength) {
    for (const CatalogueRow& row : rows()) {
        EXPECT_GE(row.label_count, 1u) << "line " << row.line;
        if (row.labels.empty()) continue;
        EXPECT_EQ(row.labels.size(), row.label_count) << "line " << row.line;
        EXPECT_EQ(row.labels.front(), row.entry) << "line " << row.line;
        for (size_t i = 0; i < row.labels.size(); i++) {
            const uint32_t label = row.labels[i];
            EXPECT_EQ(label % 2, 0u) << "line " << row.line;
            EXPECT_TRUE(label >= kFirstEntry && label <= kLastLabel) << "line " << row.line;
            if (i > 0) {
                EXPECT_GT(label, row.labels[i - 1]) << "line " << row.line;
            }
        }
    }
}

// The named addresses of a routine whose labels are counted lie in its own
// stretch of the module, after its entry and before the next routine's,
// ascending and even; a routine with its labels listed names none (every
// label of it stays where it is).
TEST_F(Catalogue, NamedAddressesLieInsideTheirCountedRoutine) {
    size_t named = 0;
    for (size_t i = 0; i < rows().size(); i++) {
        const CatalogueRow& row = rows()[i];
        if (row.named.empty()) continue;
        EXPECT_TRUE(row.labels.empty()) << "line " << row.line << ": its labels are listed";
        const uint32_t next = i + 1 < rows().size() ? rows()[i + 1].entry : kLastLabel + 2;
        for (size_t k = 0; k < row.named.size(); k++) {
            const uint32_t address = row.named[k];
            EXPECT_EQ(address % 2, 0u) << "line " << row.line;
            EXPECT_TRUE(address > row.entry && address < next) << "line " << row.line << ": " << std::hex << address;
            if (k > 0) {
                EXPECT_GT(address, row.named[k - 1]) << "line " << row.line;
            }
        }
        named += row.named.size();
    }
    EXPECT_EQ(named, kNamedCount);
}

// A label of code that several routines carry belongs to the first of them
// only, as in the dispatch table; no label is another routine's entry.
TEST_F(Catalogue, NoLabelBelongsToTwoRoutines) {
    std::map<uint32_t, const CatalogueRow*> owner;
    for (const CatalogueRow& row : rows()) owner.emplace(row.entry, &row);
    for (const CatalogueRow& row : rows()) {
        for (uint32_t label : row.labels) {
            if (label == row.entry) continue;
            auto [it, fresh] = owner.emplace(label, &row);
            EXPECT_TRUE(fresh) << std::hex << label << " in " << row.name << " and " << it->second->name;
        }
    }
}

// One name per address: names and aliases are distinct identifiers across
// the whole catalogue, and an alias never repeats its routine's own name.
TEST_F(Catalogue, EachNameNamesOneRoutine) {
    std::map<std::string, uint32_t> named;
    auto claim = [&](const std::string& name, const CatalogueRow& row) {
        EXPECT_TRUE(is_identifier(name)) << "line " << row.line << ": '" << name << "'";
        auto [it, fresh] = named.emplace(name, row.entry);
        EXPECT_TRUE(fresh) << name << " names " << std::hex << it->second << " and " << row.entry;
    };
    for (const CatalogueRow& row : rows()) claim(row.name, row);
    for (const CatalogueRow& row : rows())
        for (const std::string& alias : row.aliases) claim(alias, row);
}

// Every built-in translated unit: each routine starts at a catalogued entry
// and registers the catalogue's name and labels.
TEST_F(Catalogue, TranslatedRoutinesAgreeWithIt) {
    ASSERT_GT(translated_unit_count, 0u);
    for (size_t u = 0; u < translated_unit_count; u++) {
        const TranslatedUnit* unit = translated_units[u];
        for (size_t r = 0; r < unit->routine_count; r++) {
            const RoutineLabels& routine = unit->routines[r];
            const CatalogueRow* row = row_at(routine.start);
            if (row == nullptr) {
                ADD_FAILURE() << unit->name << ": no catalogued routine at " << std::hex << routine.start;
                continue;
            }
            EXPECT_EQ(std::string(routine.name), row->name) << unit->name;
            EXPECT_EQ(routine.label_count, row->label_count) << row->name;
            if (!row->labels.empty()) {
                EXPECT_EQ(std::vector<uint32_t>(routine.labels, routine.labels + routine.label_count), row->labels)
                    << row->name;
            }
        }
    }
}

}  // namespace
