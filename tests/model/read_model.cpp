#include "tests/model/read_model.h"

#include "engine/model/input_reader.h"
#include "tests/support/run_dir.h"

namespace zanto::test {

ReadModel::ReadModel(const std::string& text) : store(NewModelStore()) {
  io[ch::kInput].OpenInMemory(text);
  io[ch::kRuntimeLog].OpenInMemory();
  io[ch::kReport].OpenInMemory();
  io.path[ch::kCurveData] = "/dev/null";
  status = ReadInputData(*store, io);
}

std::vector<std::string> FullModelLines() {
  std::string switches;
  for (int k = 0; k < 25; ++k) switches += k == 0 ? "1" : " 1";
  return {
      "FULL MODEL",                                       // 1
      "EVERY SECTION",                                    // 2
      "CONTROL",                                          // 3
      "2 3 2 1 1 1 1 3 1 0 1 0 1 1 1 0",                  // 4 every optional section on
      "0.5 0.5",                                          // 5 group reduction values
      "CAP",                                              // 6
      "3.0 3.0 1.0",                                      // 7
      "1 0 10 1.0 2.0 3.0",                               // 8 passive resistance
      "0.0 0.0 4 4 2.0E7 0.2",                            // 9 cap plate model
      "LOAD CASES",                                       // 10
      "1 1 1 1 0",                                        // 11
      switches,                                           // 12 envelope switches
      "0 0 0 1 0 50 50",                                  // 13 case 1 record 1
      "1.0E-4 1.0E-5 0.25 0.01",                          // 14
      "CASE ONE",                                         // 15
      "0 0 0 0 0 0 0",                                    // 16
      "2 2 1.0 0 1.0E-5 1.0E-5 0 0",                      // 17
      "0",                                                // 18
      switches,                                           // 19
      "1",                                                // 20 concentrated loads
      "100 10 0 0 0 0 0 0 0",                             // 21
      "1",                                                // 22 distributed loads
      "0 1 1 2 1 1 1.0 1 1.0",                            // 23
      "1",                                                // 24 stiffness values
      "0.5",                                              // 25
      "LOAD COMBINATIONS",                                // 26
      "1 0 0 1 0",                                        // 27
      "0 0 0 1 0 50 50",                                  // 28 combination 1 record 1
      "1.0E-4 1.0E-5 0.25 0.01",                          // 29
      "COMB ONE",                                         // 30
      "0.9 0.9 1",                                        // 31
      "2 2 0 1.0E-5 1.0E-5 0 0",                          // 32
      "0",                                                // 33
      switches,                                           // 34
      "1",                                                // 35 members
      "1 1.5",                                            // 36
      "DISTRIBUTED LOAD SETS",                            // 37
      "1",                                                // 38
      "2",                                                // 39 set 1
      "0.0 1.0",                                          // 40
      "10.0 2.0",                                         // 41
      "PILE GROUPS",                                      // 42
      "2",                                                // 43
      "2 2 1 1 0 -1 1 0",                                 // 44 group 1 record 1
      "0 0 1 1 1 1 1",                                    // 45
      "0 0 0 0 90 0",                                     // 46
      "2 2 1 -1 1 1 0 0",                                 // 47 group 2 record 1
      "0 0 1 1 1 1 1",                                    // 48
      "0 1 0 0 90 0",                                     // 49
      "PILE PROPERTIES",                                  // 50
      "1",                                                // 51
      "1 1",                                              // 52 property 1
      "20 10.0 1",                                        // 53
      "0.0 10.0 1 2.0E8 1 0",                             // 54
      "CROSS SECTIONS",                                   // 55
      "1",                                                // 56
      "0 0 1",                                            // 57 cross section 1
      "PIPE",                                             // 58
      "0.5 0.48 0 0 0 0 0 0",                             // 59
      "7.7E7 0.015 4.0E-4 4.0E-4 0 6.0E4 1000 1500 0 0",  // 60
      "SOIL LAYERS",                                      // 61
      "1",                                                // 62
      "1 5",                                              // 63 layer 1: user p-y curves
      "0.0 20.0",                                         // 64
      "2 9",                                              // 65
      "9 0 0 0 0 0 0 0 0",                                // 66
      "9 0 0 0 0 0 0 0 0",                                // 67
      "PRINTED P-Y CURVES",                               // 68
      "1",                                                // 69
      "1 2.0",                                            // 70 request 1
      "2",                                                // 71
      "0.01 0.02",                                        // 72
      "USER P-Y CURVES",                                  // 73
      "1",                                                // 74
      "1 1",                                              // 75 set 1
      "0.0",                                              // 76 curve 1
      "2",                                                // 77
      "0.0 0.0",                                          // 78
      "100.0 0.05",                                       // 79
      "USER LOAD-SETTLEMENT CURVES",                      // 80
      "1",                                                // 81
      "1 2",                                              // 82 curve 1
      "-0.01 -100",                                       // 83
      "0.01 100",                                         // 84
      "USER TORQUE-ROTATION CURVES",                      // 85
      "1",                                                // 86
      "1 2",                                              // 87 curve 1
      "-0.01 -10",                                        // 88
      "0.01 10",                                          // 89
      "MOMENT-CURVATURE SETS",                            // 90
      "1",                                                // 91
      "1 1",                                              // 92 set 1
      "0.0",                                              // 93 curve 1
      "0 2",                                              // 94
      "100.0 0.001",                                      // 95
      "200.0 0.01",                                       // 96
      "REDUCTION FACTORS",                                // 97
      "1",                                                // 98
      "1 2",                                              // 99 set 1
      "0.0 0.8 1.0",                                      // 100
      "10.0 1.0 1.0",                                     // 101
      "SOIL MOVEMENT",                                    // 102
      "1",                                                // 103
      "0.0 0.01 0.0",                                     // 104
      "CURVE OUTPUT",                                     // 105
      "1 1 1",                                            // 106
      "1",                                                // 107 list 1
      "0.5",                                              // 108
      "2",                                                // 109 list 2
      "1.0",                                              // 110
      "2.0",                                              // 111
  };
}

std::string SourceFile(const std::string& relative) {
  return ReadText(std::filesystem::path(ZANTO_SOURCE_DIR) / relative);
}

}  // namespace zanto::test
