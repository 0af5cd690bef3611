# tests/e2e/test_aussehen.py – the real program under a desktop's dark theme: the crosses stand
# out from the dark cells. Run: test_aussehen.py <zellorin> <test name>.
#
# The dark theme is GNOME's, handed to Qt by its GTK platform theme (Debian packages
# qt6-gtk-platformtheme and gnome-themes-extra), as a player on a dark GNOME desktop has it.

import glob
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsitzung import KREUZ, LEER, fuehre_aus, pruefe  # noqa: E402


def leuchtdichte(r, g, b):
    """Relative luminance as the accessibility guidelines (WCAG 2) define it."""
    def linear(k):
        k /= 255
        return k / 12.92 if k <= 0.04045 else ((k + 0.055) / 1.055) ** 2.4
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def kontrast(a, b):
    la, lb = leuchtdichte(*a), leuchtdichte(*b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def pixel(bild, x, y):
    i = (y * bild.breite + x) * 3
    return tuple(bild.pixel[i:i + 3])


def DunklesAussehen(neuer_lauf, ordner, display):
    """Under GNOME's dark theme the cells are dark and every cross has a contrasting outline."""
    pruefe(glob.glob("/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so"),
           "Qt's GTK platform theme fehlt (Debian: qt6-gtk-platformtheme)")
    lauf = neuer_lauf().starte(QT_QPA_PLATFORMTHEME="gtk3", GTK_THEME="Adwaita:dark")
    zellen = lauf.zellen(3)
    pruefe(KREUZ in zellen, f"keine Kreuze zu sehen: {zellen}")
    bild = display.bildschirmfoto(lauf.fenster)
    oben = bild.hoehe - bild.breite
    for y in range(1, 4):
        for x in range(1, 4):
            x0, y0 = 5 + 80 * (x - 1), oben + 5 + 80 * (y - 1)
            # The face of the button beside the symbol (which stays inside 13..62).
            zelle = pixel(bild, x0 + 8, y0 + 37)
            pruefe(leuchtdichte(*zelle) < 0.1, f"Zelle {x},{y} nicht dunkel: {zelle}")
            hebt_ab = sum(1 for yy in range(y0 + 8, y0 + 67) for xx in range(x0 + 8, x0 + 67)
                          if kontrast(pixel(bild, xx, yy), zelle) >= 3)
            symbol = zellen.split("/")[y - 1][x - 1]
            if symbol == KREUZ:
                # The outline all round both strokes, some 3 pixels wide.
                pruefe(hebt_ab >= 300, f"Kreuz in {x},{y}: nur {hebt_ab} Pixel mit 3:1")
            elif symbol == LEER:
                pruefe(hebt_ab == 0, f"leere Zelle {x},{y}: {hebt_ab} Pixel mit 3:1")
    lauf.foto("haupt-dunkel")
    lauf.beende_ueber_menue()


TESTS = {f.__name__: f for f in (DunklesAussehen,)}

if __name__ == "__main__":
    sys.exit(fuehre_aus(TESTS, sys.argv))
