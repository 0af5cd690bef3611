# tests/e2e/test_vorleser.py – what a screen reader gets over AT-SPI: board, summary, events.
#
# The real program on its own Xvfb display, in a private D-Bus session (dbus-run-session) with its
# own accessibility bus (at-spi-bus-launcher), started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
# The game is read and played through AT-SPI alone (names of the cells, the action "Press"); keys
# are used only for the name and the menu. Needs the Debian packages python3-pyatspi, at-spi2-core
# and dbus; where one is missing the test is skipped (exit 77) and says which.
# Run: test_vorleser.py <zellorin> <test name>.

import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_spieler import (bis_passende_stellung, endstand, loesung, nach_zug,  # noqa: E402
                          zuege_titel, zug_ansage)
from xsitzung import (UEBERSPRUNGEN, TestFehler, fuehre_aus, ini_wert, lies_ini,  # noqa: E402
                      pruefe, warte_bis)

BUS_STARTER = "/usr/libexec/at-spi-bus-launcher"
SYSTEM_PYTHON = "/usr/bin/python3"


def sorge_fuer_umgebung():
    """Runs this script again where pyatspi and a private D-Bus session are, or skips."""
    skript = [os.path.abspath(__file__)] + sys.argv[1:]
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        # pyatspi belongs to the system's python3; CMake may have found another interpreter.
        if (os.path.exists(SYSTEM_PYTHON) and
                os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and
                subprocess.run([SYSTEM_PYTHON, "-c", "import pyatspi"],
                               capture_output=True).returncode == 0):
            os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + skript)
        print("übersprungen, es fehlt python3-pyatspi")
        sys.exit(UEBERSPRUNGEN)
    if os.environ.get("ZELLORIN_EIGENER_BUS") == "1":
        return
    starter = shutil.which("dbus-run-session")
    fehlend = [n for n, da in (("dbus-run-session (dbus)", starter),
                               (BUS_STARTER + " (at-spi2-core)", os.path.exists(BUS_STARTER)))
               if not da]
    if fehlend:
        print("übersprungen, es fehlen: " + ", ".join(fehlend))
        sys.exit(UEBERSPRUNGEN)
    os.environ["ZELLORIN_EIGENER_BUS"] = "1"
    os.execv(starter, [starter, "--", sys.executable] + skript)


# --------------------------------------------------------------------------- AT-SPI helpers


def kinder(objekt):
    return [objekt.getChildAtIndex(i) for i in range(objekt.childCount)]


def suche(objekt, test, tiefe=8):
    """The first object below objekt (itself included) for which test is true."""
    if objekt is None:
        return None
    if test(objekt):
        return objekt
    if tiefe == 0:
        return None
    for kind in kinder(objekt):
        gefunden = suche(kind, test, tiefe - 1)
        if gefunden is not None:
            return gefunden
    return None


def zuege_text(anzahl, einzahl, mehrzahl):
    return f"{anzahl} {einzahl if anzahl == 1 else mehrzahl}"


def beschreibung(stand, zuege):
    """What the board panel must say, from the model of the board."""
    if set(stand) <= {"L", "/"}:
        return "Gewonnen nach " + zuege_text(zuege, "Zug", "Zügen")
    n = stand.index("/")
    return (f"{n} x {n}, " + zuege_text(stand.count("x"), "Kreuz", "Kreuze") + ", " +
            zuege_text(zuege, "Zug", "Züge"))


class Vorleser:
    """A screen reader's connection to one running program."""

    def __init__(self, pid):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.kontext = GLib.MainContext.default()
        self.ereignisse = []
        pyatspi.Registry.registerEventListener(
            self._merke, "object:property-change:accessible-description",
            "object:property-change:accessible-name", "object:state-changed:showing")

        def programm():
            schreibtisch = pyatspi.Registry.getDesktop(0)
            for app in kinder(schreibtisch):
                if app is not None and app.get_process_id() == pid:
                    return app
            return None

        self.programm = warte_bis(programm, 15, schritt=0.2, was="Programm am Vorlesebus")
        self.hauptfenster = warte_bis(
            lambda: next((f for f in kinder(self.programm) if f.name.startswith("Zellorin")), None),
            5, was="Hauptfenster am Vorlesebus")
        self.feld = warte_bis(lambda: suche(self.hauptfenster, lambda o: o.name == "Spielfeld"),
                              5, was="Objekt \"Spielfeld\"")

    def _merke(self, ereignis):
        # Wrappers of one object need not be the same Python object: keep what identifies it.
        art = ereignis.type.split(":")[-1]
        quelle = ereignis.source
        if art == "showing":  # only a notification that appears: a message said aloud
            if not quelle or quelle.getRole() != self.pyatspi.ROLE_NOTIFICATION:
                return
            art = "ansage"
        self.ereignisse.append((art, quelle.name if quelle else None))

    def pumpe(self, bedingung=lambda: False, zeit=0.0):
        """Takes in events until bedingung() holds or zeit has passed; returns bedingung()."""
        ende = time.monotonic() + zeit
        while True:
            while self.kontext.pending():
                self.kontext.iteration(False)
            if bedingung() or time.monotonic() >= ende:
                return bedingung()
            time.sleep(0.01)

    def anzahl(self, art, muster):
        """Events of this kind from objects whose name matches the regular expression."""
        return sum(1 for a, n in self.ereignisse if a == art and re.match(muster, n or ""))

    def zellen(self):
        """{(x, y): (object, "x" or ".")} of the visible cells, checked for order and hiding."""
        pyatspi = self.pyatspi
        zellen, reihenfolge = {}, []
        for kind in kinder(self.feld):
            zustand = kind.getState()
            if not zustand.contains(pyatspi.STATE_VISIBLE):
                pruefe(not zustand.contains(pyatspi.STATE_FOCUSABLE) and
                       not zustand.contains(pyatspi.STATE_SHOWING),
                       f"verdeckte Zelle {kind.name!r} wird als bedienbar angeboten")
                continue
            if kind.getRole() == pyatspi.ROLE_STATUS_BAR:
                continue  # the spoken messages
            treffer = re.fullmatch(r"Zeile (\d), Spalte (\d): (Kreuz|leer|lachendes Gesicht)",
                                   kind.name)
            pruefe(treffer, f"Zellname {kind.name!r}")
            x, y = int(treffer.group(2)), int(treffer.group(1))
            reihenfolge.append((y, x))
            zellen[(x, y)] = (kind, {"Kreuz": "x", "leer": "."}.get(treffer.group(3), "L"))
        pruefe(reihenfolge == sorted(reihenfolge), f"Zellen nicht zeilenweise: {reihenfolge}")
        return zellen

    def stand(self, n=3):
        zellen = self.zellen()
        pruefe(len(zellen) == n * n, f"{len(zellen)} sichtbare Zellen, erwartet {n * n}")
        return "/".join("".join(zellen[(x, y)][1] for x in range(1, n + 1))
                        for y in range(1, n + 1))

    def druecke(self, objekt):
        """The action "Press"; returns how long the call took in seconds."""
        aktion = objekt.queryAction()
        namen = [aktion.getName(i) for i in range(aktion.nActions)]
        pruefe("Press" in namen, f"keine Aktion Press bei {objekt.name!r}: {namen}")
        start = time.monotonic()
        try:
            aktion.doAction(namen.index("Press"))
        except Exception as fehler:  # GLib.GError: e.g. no reply while the program blocks
            raise TestFehler(f"Press auf {objekt.name!r} scheiterte nach "
                             f"{time.monotonic() - start:.1f} s: {fehler}")
        return time.monotonic() - start


# --------------------------------------------------------------------------- the test


def mit_vorlesebus(ordner, ablauf):
    """Runs ablauf() with a private accessibility bus, which is gone afterwards."""
    laufzeit = os.path.join(ordner, "laufzeit")
    os.makedirs(laufzeit, mode=0o700)
    os.environ["XDG_RUNTIME_DIR"] = laufzeit  # the accessibility bus's socket stays private
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    bus = subprocess.Popen([BUS_STARTER, "--launch-immediately"], start_new_session=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        ablauf()
    finally:
        try:
            os.killpg(bus.pid, signal.SIGKILL)  # the launcher and the bus it started
        except ProcessLookupError:
            pass
        bus.wait()


def VorleserSpieltUndHoertJedenZug(neuer_lauf, ordner, display):
    mit_vorlesebus(ordner, lambda: _spiele(neuer_lauf, display))


def DatumAusAndererRegionInDerListe(neuer_lauf, ordner, display):
    mit_vorlesebus(ordner, lambda: _fremdes_datum(neuer_lauf, display))


def _spiele(neuer_lauf, display):
    lauf = neuer_lauf().starte()
    vorleser = Vorleser(lauf.prozess.pid)
    def neues_spiel():
        display.fokus(lauf.fenster)
        display.tasten("ctrl+n")

    start = bis_passende_stellung(vorleser.stand, neues_spiel, loesung)
    weg = loesung(start)
    print(f"Start {start}, Lösung in {len(weg)} Zügen: {weg}")
    pruefe(vorleser.pumpe(lambda: vorleser.feld.description == beschreibung(start, 0), 3),
           f"Beschreibung am Anfang: {vorleser.feld.description!r}")

    stand = start
    for i, (x, y) in enumerate(weg, 1):
        vorher, stand = stand, endstand(nach_zug(stand, x, y))
        erwartet = beschreibung(stand, i)
        # Said at once, wherever the focus is: what the move changed, or the end.
        ansage = erwartet if erwartet.startswith("Gewonnen") else zug_ansage(vorher, x, y, i)
        vorleser.ereignisse.clear()
        dauer = vorleser.druecke(vorleser.zellen()[(x, y)][0])
        print(f"Press auf ({x}, {y}): {dauer * 1000:.1f} ms")
        # Generous: only a press that waits for the name entry takes longer.
        pruefe(dauer < 1.0, f"Press auf ({x}, {y}) kehrte erst nach {dauer:.1f} s zurück")
        gehoert = vorleser.pumpe(
            lambda: vorleser.anzahl("accessible-description", "Spielfeld$") and
            vorleser.anzahl("ansage", re.escape(ansage) + "$"), 5)
        pruefe(gehoert, f"Zug {i}: kein Ereignis für Beschreibung und Ansage {ansage!r} "
               f"({vorleser.ereignisse})")
        vorleser.pumpe(zeit=0.2)  # anything more that follows
        pruefe(vorleser.feld.description == erwartet,
               f"Zug {i}: Beschreibung {vorleser.feld.description!r}, erwartet {erwartet!r}")
        pruefe(vorleser.anzahl("accessible-description", "Spielfeld$") == 1,
               f"Zug {i}: {vorleser.anzahl('accessible-description', 'Spielfeld$')} "
               "Beschreibungsereignisse, erwartet eines")
        pruefe(vorleser.anzahl("ansage", "") == 1,
               f"Zug {i}: {vorleser.anzahl('ansage', '')} Ansagen, erwartet eine")
        pruefe(vorleser.hauptfenster.name == zuege_titel(i),
               f"Zug {i}: Fenstername {vorleser.hauptfenster.name!r}")
    pruefe(stand == "LLL/LLL/LLL", f"Modell hält {stand} nicht für gewonnen")

    # The press has returned while the name entry is still to come or open.
    eintrag = display.warte_auf_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid)
    dialog = warte_bis(lambda: suche(vorleser.programm,
                                     lambda o: o.name == "Eintrag in Bestenliste", 3), 5,
                       was="Namensdialog am Vorlesebus")
    pyatspi = vorleser.pyatspi
    fokus = warte_bis(lambda: suche(dialog, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED)),
                      5, was="Fokus im Namensdialog")
    pruefe(fokus.getRoleName() == "text" and fokus.name == "Bitte gib deinen Namen ein:",
           f"Fokus im Namensdialog: {fokus.getRoleName()} {fokus.name!r}")
    name = "Vorleserin"
    display.gib_namen_ein(eintrag, name)
    # Saved right after the dialog has closed: wait for the file, not for a time.
    warte_bis(lambda: os.path.exists(lauf.ini) and
              ini_wert(lies_ini(lauf.ini), "Best3x3", "name1") == name, 5, was="Name in der Datei")

    # The list shows the name to a screen reader.
    lauf.menue("s", "b")
    liste = display.warte_auf_fenster("^Die Besten der Besten$", pid=lauf.prozess.pid)
    listendialog = warte_bis(lambda: suche(vorleser.programm,
                                           lambda o: o.name == "Die Besten der Besten", 3), 5,
                             was="Bestenliste am Vorlesebus")
    pruefe(warte_bis(lambda: suche(listendialog, lambda o: name in (o.name or "")), 5,
                     was=f"{name!r} in der Bestenliste"), "Name nicht in der Liste")
    display.fokus(liste)
    display.tasten("Escape")
    warte_bis(lambda: not display.ist_sichtbar(liste), 5, was="Bestenliste schließt")

    # A press on a menu item that opens a dialog returns at once; the dialog opens after it.
    for eintrag, titel in (("Spielregeln...", "Spielregeln"), ("Über...", "Über Zellorin"),
                           ("Bestenliste ansehen...", "Die Besten der Besten")):
        punkt = warte_bis(lambda: suche(vorleser.hauptfenster, lambda o: o.name == eintrag), 5,
                          was=f"Menüpunkt {eintrag!r} am Vorlesebus")
        dauer = vorleser.druecke(punkt)
        print(f"Press auf {eintrag!r}: {dauer * 1000:.1f} ms")
        pruefe(dauer < 0.5, f"Press auf {eintrag!r} kehrte erst nach {dauer:.1f} s zurück")
        fenster = display.warte_auf_fenster(f"^{titel}$", pid=lauf.prozess.pid)
        display.fokus(fenster)
        display.tasten("Escape")
        warte_bis(lambda: not display.ist_sichtbar(fenster), 5, was=f"{titel} schließt")
    lauf.beende_ueber_menue()


def _fremdes_datum(neuer_lauf, display):
    """A result entered under Danish regional settings, whose times have dots ("00.42.35"),
    shows with its date and time in the list of a player with German settings."""
    lauf = neuer_lauf().starte(LANG="da_DK.UTF-8", LC_ALL="da_DK.UTF-8")
    vorleser = Vorleser(lauf.prozess.pid)

    def neues_spiel():
        display.fokus(lauf.fenster)
        display.tasten("ctrl+n")

    stand = bis_passende_stellung(vorleser.stand, neues_spiel, loesung)
    weg = loesung(stand)
    for i, (x, y) in enumerate(weg, 1):
        stand = endstand(nach_zug(stand, x, y))
        vorleser.druecke(vorleser.zellen()[(x, y)][0])
        if i < len(weg):
            pruefe(vorleser.pumpe(lambda: vorleser.stand() == stand, 5),
                   f"Zug {i}: {vorleser.stand()}, erwartet {stand}")
    name = "Birgitte"
    display.gib_namen_ein(display.warte_auf_fenster("^Eintrag in Bestenliste$",
                                                    pid=lauf.prozess.pid), name)
    warte_bis(lambda: os.path.exists(lauf.ini) and
              ini_wert(lies_ini(lauf.ini), "Best3x3", "name1") == name, 5, was="Name in der Datei")
    lauf.beende_ueber_menue()
    datum = ini_wert(lies_ini(lauf.ini), "Best3x3", "date1")
    print(f"unter da_DK geschrieben: date1={datum!r}")
    teile = re.fullmatch(r"(\d\d)\.(\d\d)\.\d\d(\d\d)(?: (\d\d)\.(\d\d)\.\d\d)?", datum)
    pruefe(teile, f"date1={datum!r}: dänisch erwartet, mit Punkten in der Uhrzeit")

    # German settings show it as "dd.MM.yy HH:mm", as the list shows every time.
    tag, monat, jahr, stunde, minute = teile.groups()
    erwartet = f"{tag}.{monat}.{jahr}" + (f" {stunde}:{minute}" if stunde else "")
    lauf = neuer_lauf().starte()
    vorleser = Vorleser(lauf.prozess.pid)
    lauf.menue("s", "b")
    liste = display.warte_auf_fenster("^Die Besten der Besten$", pid=lauf.prozess.pid)
    listendialog = warte_bis(lambda: suche(vorleser.programm,
                                           lambda o: o.name == "Die Besten der Besten", 3), 5,
                             was="Bestenliste am Vorlesebus")
    zeile = f"3 x 3, 1. {name}, {zuege_text(len(weg), 'Zug', 'Züge')}, {erwartet}"
    if not vorleser.pumpe(lambda: suche(listendialog, lambda o: o.name == zeile), 5):
        gesehen = suche(listendialog, lambda o: (o.name or "").startswith("3 x 3, 1."))
        raise TestFehler(f"{zeile!r} nicht in der Liste, dort steht "
                         f"{gesehen.name if gesehen else None!r}")
    display.fokus(liste)
    display.tasten("Escape")
    warte_bis(lambda: not display.ist_sichtbar(liste), 5, was="Bestenliste schließt")
    lauf.beende_ueber_menue()
    pruefe(ini_wert(lies_ini(lauf.ini), "Best3x3", "date1") == datum, "date1 verändert")


TESTS = {f.__name__: f for f in (VorleserSpieltUndHoertJedenZug, DatumAusAndererRegionInDerListe)}

if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[2] in TESTS:
        sorge_fuer_umgebung()
    sys.exit(fuehre_aus(TESTS, sys.argv))
