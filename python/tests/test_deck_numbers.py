"""Model.to_deck writes reals as an engineer types them, and the engine's
reader gets the same double back."""

from zanto.deck_write import _real

CASES = [
    (9000.0, "9000.0"),
    (-540.0, "-540.0"),
    (0.025, "0.025"),
    (1.0633e-3, "0.0010633"),
    (0.0, "0.0"),
    (2.0e8, "2.0E+08"),
    (7.7e7, "7.7E+07"),
    (1.0e-5, "1.0E-05"),
    (1.2345678901234e9, "1.2345678901234E+09"),
    (0.1 + 0.2, "0.30000000000000004"),
]


def test_reals_are_written_as_typed_and_read_back_exactly():
    for value, text in CASES:
        assert _real(value) == text
        assert float(text) == value
