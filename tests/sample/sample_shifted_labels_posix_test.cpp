// The sample disc with a program module whose counted labels lie elsewhere
// (tools/sample_module.py --shift-labels: the routines that the catalogue
// only counts, in other instruction forms): the module map binds them to
// the module's labels, they run translated, and the run is the
// interpreter's, field for field.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "disc/disc_builder.h"
#include "sample/sample_disc.h"
#include "sample/sample_driver.h"
#include "translated/game_layer.h"

namespace {
namespace sample_shifted_labels_checks {

TEST(SampleShiftedLabels, TheDiscPlaysAsOnTheInterpreterWithTheCountedRoutinesBound) {
    const std::string folder = test_temp_folder();
    sample_write_disc(sample_read_description(sample_description_path()), SAMPLE_SHIFTED_DIR, folder, "sample");
    const std::array<SampleRun, 2> runs =
        sample_run_both_modes(folder, "sample", 1500, {"--ramdump", "250", "--dump", "250"});
    size_t translated = 0, positional = 0;
    for (size_t u = 0; u < translated_unit_count; u++)
        for (size_t i = 0; i < translated_units[u]->routine_count; i++) {
            translated++;
            positional += translated_units[u]->routines[i].positional;
        }
    // Every unit's routine runs translated, the counted ones bound.
    const std::string line = "module map: " + std::to_string(translated) + " routines run translated, " +
                             std::to_string(catalogue_routine_count - translated) + " on the interpreter; " +
                             std::to_string(positional) + " bound by position";
    EXPECT_NE(runs[0].log.find(line), std::string::npos) << line << "\n" << runs[0].log;
    EXPECT_GE(positional, 124u);
    EXPECT_EQ(runs[0].status, runs[1].status);
    for (const bool interpreted : {false, true}) {
        SCOPED_TRACE(interpreted ? "interpreted" : "translated");
        EXPECT_EQ(runs[interpreted].log.find("FATAL"), std::string::npos) << runs[interpreted].log;
    }
    EXPECT_EQ(sample_machine_lines(runs[0].log), sample_machine_lines(runs[1].log));
    EXPECT_GT(sample_compare_saves(folder, "ram_"), 2);
    EXPECT_GT(sample_compare_saves(folder, "frame_"), 2);
    test_remove_folder(folder);
}

}  // namespace sample_shifted_labels_checks
}  // namespace
