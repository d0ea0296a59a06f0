"""The engine's bounds of an input data file, for the builder and the reader.

These are the engine reader's own values; a test of the engine's suite reads
this file and requires each to equal the engine's constant of the same
meaning, so that the builder refuses exactly what the engine refuses.
"""

# Magnitudes of a real value: beyond the largest, or non-zero below the
# smallest, a value has no physical meaning and is refused.
REAL_LARGEST = 1.0e30
REAL_SMALLEST = 1.0e-300

# Increments along one pile, and of the cap member of passive resistance.
INCREMENTS = 1000

# Load cases, concentrated loads and distributed loads per load case.
LOAD_CASES = 100
CONCENTRATED_LOADS = 100
DISTRIBUTED_LOADS = 100

# An input data file: characters per line and in all.
INPUT_LINE = 65536
INPUT_FILE = 134217728
