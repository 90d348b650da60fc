# Runs the built-in demo and checks that it ends well and, when a display is there, that every
# screenshot it takes was written as a PNG.
file(REMOVE_RECURSE ${OUT})
# Leak checking is off for this one process: LeakSanitizer's own tracer crashes at the exit of a
# long rendered run (it trips over the GL driver's thread-local storage); every other test of the
# same executable keeps it on.
# A small window: the software renderer of a virtual display spends nearly all of the run drawing,
# in proportion to the pixels, and what is checked here is that every step is shot.
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${GAME} --demo --window 640x360
                        --screenshots ${OUT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the demo failed with ${code}: ${err}")
endif()
if(DEFINED ENV{DISPLAY})
  foreach(shot 01_boot_privacy 02_main_menu 03_settings_high_quality 04_settings_low_quality 05_main_menu_muted 05b_character_selection
               06_city_cutscene 07_tutorial_hint 08_city_aiming 09_city_crouched 10_city_jetpack
               11_city_driving)
    if(NOT EXISTS ${OUT}/${shot}.png)
      message(FATAL_ERROR "the demo did not write ${shot}.png")
    endif()
    file(READ ${OUT}/${shot}.png magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "89504e47")
      message(FATAL_ERROR "${shot}.png is not a PNG")
    endif()
  endforeach()
endif()
