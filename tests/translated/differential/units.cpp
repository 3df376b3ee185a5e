#include "tests/translated/differential/units.h"

namespace differential {

// Each table is defined in its <name>_table.cpp.
namespace syslib_table { const Unit& unit(); }
namespace syslib_heap_table { const Unit& unit(); }
namespace syslib_wrappers_table { const Unit& unit(); }
namespace dir_streams_table { const Unit& unit(); }
namespace launcher_table { const Unit& unit(); }
namespace text_reader_table { const Unit& unit(); }
namespace deferred_calls_table { const Unit& unit(); }
namespace signals_table { const Unit& unit(); }
namespace pointer_objects_table { const Unit& unit(); }
namespace nibbles_table { const Unit& unit(); }
namespace bindings_table { const Unit& unit(); }
namespace object_lists_table { const Unit& unit(); }
namespace blit_table { const Unit& unit(); }
namespace image_rect_table { const Unit& unit(); }
namespace signed_files_table { const Unit& unit(); }
namespace packed_strings_table { const Unit& unit(); }
namespace column_maps_table { const Unit& unit(); }
namespace pointer_items_table { const Unit& unit(); }
namespace service_brackets_table { const Unit& unit(); }
namespace display_service_table { const Unit& unit(); }
namespace display_records_table { const Unit& unit(); }
namespace line_signals_table { const Unit& unit(); }
namespace game_buffers_table { const Unit& unit(); }
namespace slot_table_table { const Unit& unit(); }
namespace palette_entries_table { const Unit& unit(); }
namespace palettes_table { const Unit& unit(); }
namespace status_display_table { const Unit& unit(); }
namespace palette_cycling_table { const Unit& unit(); }
namespace star_field_table { const Unit& unit(); }
namespace actor_movement_table { const Unit& unit(); }
namespace entry_tree_table { const Unit& unit(); }
namespace piece_groups_table { const Unit& unit(); }
namespace button_tables_table { const Unit& unit(); }
namespace button_states_table { const Unit& unit(); }
namespace stream_files_table { const Unit& unit(); }
namespace stream_select_table { const Unit& unit(); }
namespace play_requests_table { const Unit& unit(); }
namespace stream_channels_table { const Unit& unit(); }
namespace display_tasks_table { const Unit& unit(); }
namespace display_writers_table { const Unit& unit(); }
namespace display_config_table { const Unit& unit(); }
namespace display_setup_table { const Unit& unit(); }
namespace sequence_steps_table { const Unit& unit(); }
namespace sequence_play_table { const Unit& unit(); }
namespace startup_steps_table { const Unit& unit(); }
namespace scripts_table { const Unit& unit(); }
namespace spawned_objects_table { const Unit& unit(); }
namespace module_start_table { const Unit& unit(); }
namespace game_start_table { const Unit& unit(); }
namespace game_init_table { const Unit& unit(); }
namespace scene_change_table { const Unit& unit(); }
namespace numbered_sequences_table { const Unit& unit(); }
namespace scene_entry_table { const Unit& unit(); }
namespace player_control_table { const Unit& unit(); }
namespace scene_transition_table { const Unit& unit(); }
namespace scene_stream_table { const Unit& unit(); }
namespace player_status_table { const Unit& unit(); }
namespace exit_screen_table { const Unit& unit(); }
namespace choice_screen_table { const Unit& unit(); }
namespace name_entry_table { const Unit& unit(); }
namespace scene_loading_table { const Unit& unit(); }
namespace phase_starters_table { const Unit& unit(); }
namespace player_actor_table { const Unit& unit(); }
namespace player_strike_table { const Unit& unit(); }
namespace player_defeat_table { const Unit& unit(); }
namespace actor_hits_table { const Unit& unit(); }
namespace player_handler_table { const Unit& unit(); }
namespace random_small_table { const Unit& unit(); }
namespace player_satellites_table { const Unit& unit(); }
namespace picture_loading_table { const Unit& unit(); }
namespace sound_effects_table { const Unit& unit(); }
namespace sector_converters_table { const Unit& unit(); }
namespace pixel_rects_table { const Unit& unit(); }
namespace pointer_cursor_table { const Unit& unit(); }
namespace music_stream_table { const Unit& unit(); }
namespace item_scrolling_table { const Unit& unit(); }
namespace item_leaving_table { const Unit& unit(); }
namespace effect_objects_table { const Unit& unit(); }
namespace name_entry_screen_table { const Unit& unit(); }
namespace name_entry_cursor_table { const Unit& unit(); }
namespace projectiles_table { const Unit& unit(); }
namespace item_screen_table { const Unit& unit(); }

const std::vector<const Unit*>& units() {
    static const std::vector<const Unit*> all = {
        &syslib_table::unit(),
        &syslib_heap_table::unit(),
        &syslib_wrappers_table::unit(),
        &dir_streams_table::unit(),
        &launcher_table::unit(),
        &text_reader_table::unit(),
        &deferred_calls_table::unit(),
        &signals_table::unit(),
        &pointer_objects_table::unit(),
        &nibbles_table::unit(),
        &bindings_table::unit(),
        &object_lists_table::unit(),
        &blit_table::unit(),
        &image_rect_table::unit(),
        &signed_files_table::unit(),
        &packed_strings_table::unit(),
        &column_maps_table::unit(),
        &pointer_items_table::unit(),
        &service_brackets_table::unit(),
        &display_service_table::unit(),
        &display_records_table::unit(),
        &line_signals_table::unit(),
        &game_buffers_table::unit(),
        &slot_table_table::unit(),
        &palette_entries_table::unit(),
        &palettes_table::unit(),
        &status_display_table::unit(),
        &palette_cycling_table::unit(),
        &star_field_table::unit(),
        &actor_movement_table::unit(),
        &entry_tree_table::unit(),
        &piece_groups_table::unit(),
        &button_tables_table::unit(),
        &button_states_table::unit(),
        &stream_files_table::unit(),
        &stream_select_table::unit(),
        &play_requests_table::unit(),
        &stream_channels_table::unit(),
        &display_tasks_table::unit(),
        &display_writers_table::unit(),
        &display_config_table::unit(),
        &display_setup_table::unit(),
        &sequence_steps_table::unit(),
        &sequence_play_table::unit(),
        &startup_steps_table::unit(),
        &scripts_table::unit(),
        &spawned_objects_table::unit(),
        &module_start_table::unit(),
        &game_start_table::unit(),
        &game_init_table::unit(),
        &scene_change_table::unit(),
        &numbered_sequences_table::unit(),
        &scene_entry_table::unit(),
        &player_control_table::unit(),
        &scene_transition_table::unit(),
        &scene_stream_table::unit(),
        &player_status_table::unit(),
        &exit_screen_table::unit(),
        &choice_screen_table::unit(),
        &name_entry_table::unit(),
        &scene_loading_table::unit(),
        &phase_starters_table::unit(),
        &player_actor_table::unit(),
        &player_strike_table::unit(),
        &player_defeat_table::unit(),
        &actor_hits_table::unit(),
        &player_handler_table::unit(),
        &random_small_table::unit(),
        &player_satellites_table::unit(),
        &picture_loading_table::unit(),
        &sound_effects_table::unit(),
        &sector_converters_table::unit(),
        &pixel_rects_table::unit(),
        &pointer_cursor_table::unit(),
        &music_stream_table::unit(),
        &item_scrolling_table::unit(),
        &item_leaving_table::unit(),
        &effect_objects_table::unit(),
        &name_entry_screen_table::unit(),
        &name_entry_cursor_table::unit(),
        &projectiles_table::unit(),
        &item_screen_table::unit(),
    };
    return all;
}

}  // namespace differential
