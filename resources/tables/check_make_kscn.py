#!/usr/bin/env python3
"""The scan-code table generator refuses tables that cannot be typed right:
a character on two keys, a hex digit that is not an unshifted key, a fixed
row that differs, a character key that sends a host key's code."""
import copy
import io
import os
import sys
import unittest
from contextlib import redirect_stderr

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_kscn  # noqa: E402


class Refusals(unittest.TestCase):
    def setUp(self):
        self.saved = copy.deepcopy((make_kscn.LAYOUTS, make_kscn.TABLES, make_kscn.HOST_KEYS))

    def tearDown(self):
        make_kscn.LAYOUTS, make_kscn.TABLES, make_kscn.HOST_KEYS = self.saved

    def refused(self, because):
        errors = io.StringIO()
        with redirect_stderr(errors), self.assertRaises(SystemExit):
            make_kscn.build_all()
        self.assertIn(because, errors.getvalue())

    def change_german_row(self, row, old, new):
        rows = list(make_kscn.LAYOUTS['german'])
        rows[row] = rows[row].replace(old, new)
        make_kscn.LAYOUTS['german'] = rows

    def test_the_shipped_tables_build(self):
        tables, _ = make_kscn.build_all()
        self.assertEqual(len(tables), 26)
        self.assertTrue(all(len(t) == 1974 for t in tables.values()))

    def test_a_character_on_two_keys(self):
        self.change_german_row(0, '^\xb0', '^a')
        self.refused("KSCN_GER: character 'a' is on two keys")

    def test_a_shifted_hex_digit(self):
        self.change_german_row(1, 'eE', 'Ee')
        self.refused("KSCN_GER: hex digit e is not an unshifted key")

    def test_a_host_key_row_that_differs(self):
        make_kscn.HOST_KEYS[0x1127] = (0x12, [make_kscn.SHIFT_BREAK, 0x69])
        self.refused("KSCN_USA: row 0x127")

    def test_a_character_key_on_a_host_key_code(self):
        make_kscn.GRID[3][0] = 0x68   # the key beside the left shift on the Enter key's code
        try:
            self.refused("scan code 0x68 is both a character key and a host key")
        finally:
            make_kscn.GRID[3][0] = 0x0E


if __name__ == "__main__":
    unittest.main()
