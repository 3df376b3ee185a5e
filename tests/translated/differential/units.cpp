/*
 * Collects table functions from registrations in other source files, then turns them into one
 * checked, name-sorted list on first request.
 */
#include "tests/translated/differential/units.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace differential {
namespace {

// Filled while static objects are made; read only once the tests run.
std::vector<const Unit& (*)()>& registered() {
    // Local to the function so that it exists before the first push_back, whichever source file's
    // static objects are constructed first.
    static std::vector<const Unit& (*)()> tables;
    return tables;
}

}  // namespace

UnitRegistration::UnitRegistration(const Unit& (*table)()) { registered().push_back(table); }

const std::vector<const Unit*>& units() {
    // Built once: a table registered after the first call never appears.
    static const std::vector<const Unit*> all = [] {
        std::vector<const Unit*> list;
        for (auto table : registered()) list.push_back(&table());
        std::sort(list.begin(), list.end(),
                  [](const Unit* a, const Unit* b) { return std::strcmp(a->name, b->name) < 0; });
        // Sorting has put equal names side by side, so comparing neighbours finds every duplicate.
        for (size_t i = 1; i < list.size(); i++)
            if (std::strcmp(list[i - 1]->name, list[i]->name) == 0)
                throw std::logic_error(std::string("two differential tables named ") + list[i]->name);
        return list;
    }();
    return all;
}

}  // namespace differential
