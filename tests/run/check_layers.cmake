cmake_minimum_required(VERSION 3.20)
# Fails when a file of an engine room includes what its room may not
# (docs/architecture.md). Calls go down only: the entry (run) above the
# analysis, the results, the plate model of a flexible cap, the cap
# solvers, the pile, the soil, the model and the report formatting; what a
# room finds travels up as a record or through writers handed down to it.
# The ground (io: file channels, statuses, diagnostics records, progress and
# stop polling, worker threads) serves every room and includes none of
# them. The physics (pile, soil) writes no file: of the ground it includes
# only the records it hands up (the run status, the diagnostics, the run's
# poll), of the report only the formatting of fields. The entry serves no
# room, and no engine file includes the front end.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake
set(rooms io report model soil pile cap capplate results analysis run)
set(below_io "")
set(below_report "io")
set(below_model "io|report")
set(below_soil "model")
set(below_pile "model|soil")
set(below_cap "io|report|model|soil|pile")
set(below_capplate "io|report|model|soil|pile|cap")
set(below_results "io|report|model|soil|pile|cap|capplate")
set(below_analysis "io|report|model|soil|pile|cap|capplate|results")
set(below_run "io|report|model|soil|pile|cap|capplate|results|analysis")
# What the physics may take of the rooms under it that it does not take
# whole: the records of the ground and the field formatting of the report.
set(physics_records "io/(run_status|diagnostics|run_poll)|report/(edit_descriptors|list_directed|field_parse)")
set(extra_soil "${physics_records}")
set(extra_pile "${physics_records}")

set(faults "")
foreach(room IN LISTS rooms)
  set(allowed "^#include \"engine/(${room}")
  if(NOT below_${room} STREQUAL "")
    string(APPEND allowed "|${below_${room}}")
  endif()
  string(APPEND allowed ")/")
  if(DEFINED extra_${room})
    string(APPEND allowed "|^#include \"engine/(${extra_${room}})\\.h\"")
  endif()
  file(GLOB_RECURSE files ${ROOT}/engine/${room}/*.h ${ROOT}/engine/${room}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|frontend)/")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      string(REGEX REPLACE "^#[ \t]*include[ \t]*" "#include " line "${line}")
      if(NOT line MATCHES "${allowed}")
        file(RELATIVE_PATH name ${ROOT} ${file})
        string(APPEND faults "\n  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(NOT faults STREQUAL "")
  message(FATAL_ERROR "engine files include what their rooms may not:${faults}")
endif()
