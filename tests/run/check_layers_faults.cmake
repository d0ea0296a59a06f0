cmake_minimum_required(VERSION 3.20)
# The layer check itself: on small source trees written here, each with one
# file that includes what its room may not, it must fail and name that
# file; on a tree whose physics includes only the records it may, it must
# pass.
#
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P check_layers_faults.cmake

# Each case: a name, the file (relative to the tree) and the line it holds.
set(cases
  "ground_includes_a_layer|engine/io/channel_writer.h|#include \"engine/report/report_writer.h\""
  "pile_takes_the_files|engine/pile/pile_report.cpp|#include \"engine/io/channels.h\""
  "soil_writes_lines|engine/soil/soil_notes.h|#include \"engine/report/report_writer.h\""
  "soil_polls_the_files|engine/soil/soil_poll.cpp|#include \"engine/io/progress.h\""
  "soil_calls_the_pile|engine/soil/soil_pile.cpp|#include \"engine/pile/pile_analysis.h\""
  "pile_calls_the_cap|engine/pile/pile_cap.h|#include \"engine/cap/pile_call.h\""
  "model_calls_the_soil|engine/model/model_soil.cpp|#include \"engine/soil/soil_profile.h\""
  "results_call_the_driver|engine/results/results_driver.cpp|#include \"engine/analysis/analysis_driver.h\""
  "analysis_calls_the_entry|engine/analysis/analysis_entry.cpp|#include \"engine/run/izanto.h\""
  "entry_calls_the_front_end|engine/run/run_front.cpp|#include \"frontend/cli_options.h\"")

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 file)
  list(GET parts 2 line)
  set(root ${WORK}/${name})
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  if(result EQUAL 0)
    message(FATAL_ERROR "the layer check passed ${name}: ${file} holds ${line}")
  endif()
  string(FIND "${error}" "${file}: ${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the layer check failed ${name} without naming ${file}:\n${error}")
  endif()
endforeach()

# The physics with the records it hands up and the formatting of fields.
set(root ${WORK}/physics_records)
file(REMOVE_RECURSE ${root})
file(WRITE ${root}/engine/pile/pile_records.h
  "#include \"engine/io/diagnostics.h\"\n"
  "#include \"engine/io/run_poll.h\"\n"
  "#include \"engine/io/run_status.h\"\n"
  "#include \"engine/model/model_store.h\"\n"
  "#include \"engine/report/edit_descriptors.h\"\n"
  "#include \"engine/soil/soil_profile.h\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the layer check refused the records the physics may include:\n${error}")
endif()
