"""The codes of the input data file, with their meanings (docs/input.md) and
the names the builder also accepts for them."""

UNITS_SYSTEM = {1: "pounds and inches", 2: "kilonewtons and metres", 3: "open units"}
UNITS_SYSTEM_NAMES = {"english": 1, "lb in": 1, "metric": 2, "kn m": 2, "si": 2, "open": 3}

ANALYSIS_TYPE = {2: "two-dimensional", 3: "three-dimensional"}
ANALYSIS_TYPE_NAMES = {"2d": 2, "3d": 3}

CAP_EMBEDMENT = {0: "cap not embedded",
                 1: "embedded, passive resistance as an equivalent lateral load",
                 2: "embedded, with the passive resistance record"}

FLEXIBLE_CAP = {0: "rigid cap", 1: "flexible cap analysed as a plate",
                2: "plate model written to files"}

GROUP_REDUCTION = {0: "none", 1: "computed from the pile positions",
                   2: "given per pile group", 3: "computed, with a given direction of movement"}

CONNECTION = {1: "pinned", 2: "fixed", 3: "elastically restrained"}
CONNECTION_NAMES = {"pinned": 1, "pin": 1, "fixed": 2, "fix": 2, "restrained": 3,
                    "elastically restrained": 3, "spring": 3}

PILE_TYPE = {1: "driven pile", 2: "drilled shaft"}
PILE_TYPE_NAMES = {"driven": 1, "driven pile": 1, "drilled": 2, "drilled shaft": 2, "bored": 2}

SECTION_TYPE = {0: "general section", 1: "circular pipe", 2: "rectangular pipe", 3: "I section",
                4: "H section"}
SECTION_TYPE_NAMES = {"general": 0, "pipe": 1, "circular pipe": 1, "rectangular pipe": 2,
                      "i section": 3, "h section": 4}

SOIL_MODEL = {1: "soft clay", 2: "stiff clay with free water", 3: "stiff clay without free water",
              4: "sand", 5: "user p-y curves", 6: "vuggy limestone", 7: "silt",
              8: "sand, API criteria", 9: "weak rock",
              10: "stiff clay without free water, with an initial modulus k",
              11: "liquefied sand"}
# The engine's reader takes any other soil model code as soft clay, with a
# warning; the builder does the same so that it takes what the reader takes.
SOIL_MODEL_FALLBACK = 1
SOIL_MODEL_NAMES = {"soft clay": 1, "stiff clay with free water": 2,
                    "stiff clay without free water": 3, "stiff clay": 3, "sand": 4,
                    "user": 5, "user p y curves": 5, "vuggy limestone": 6, "silt": 7,
                    "api sand": 8, "sand api": 8, "weak rock": 9, "stiff clay with k": 10,
                    "liquefied sand": 11}

LOADING_KIND = {0: "cyclic", 1: "static"}
LOADING_KIND_NAMES = {"cyclic": 0, "static": 1}

LOAD_TYPE = {0: "dead", 1: "live", 2: "seismic", 3: "impact", 4: "wind", 5: "water", 6: "ice",
             7: "soils", 8: "roof live", 9: "rain", 10: "snow", 11: "temperature", 12: "special"}
LOAD_TYPE_NAMES = {v: k for k, v in LOAD_TYPE.items()}

PRINT_OPTION = {0: "results at the pile cap", 1: "also the pile heads",
                2: "also along the piles"}

AXIS = {0: "local (pile axes)", 1: "global"}
AXIS_NAMES = {"local": 0, "global": 1}

LATERAL_RESISTANCE_MODE = {0: "equivalent lateral load", 1: "equivalent lateral springs"}

PASSIVE_SOIL_MODEL = {0: "soil model from the soil data", 1: "model based on the soil data",
                      2: "model with K50, F ULT and Y MAX"}
