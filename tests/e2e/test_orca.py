# tests/e2e/test_orca.py – the game as a blind player hears it: Orca reads it aloud, key by key.
#
# A private desktop: Xvfb, a D-Bus session (dbus-run-session) with its own accessibility bus, the
# window manager openbox, speech-dispatcher and Debian's screen reader Orca, in German. Speech
# goes to no sound card: a generic speech-dispatcher module appends each utterance to a file,
# and a thread notes when each line arrived. A keyboard game (the menus, arrows, a move, a refused
# move, undo, new game, a loss, a win with the name entry, the highscore list, the rules, a size
# change) is played with xdotool alone, and what Orca said after each key is checked against the
# table WAS_ORCA_SAGT. Every failing row is reported together with the whole transcript (key →
# speech, with the time from the key to the first word). Skipped (exit 77) only where Orca or its
# helpers are not installed.
# Run: test_orca.py <zellorin> <test name>.

import collections
import datetime
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_spieler import (als_feld, endstand, ist_gewonnen, kreuze, loesung,  # noqa: E402
                          nach_zug, pfeile, wechsel_ansage, zug_ansage)
from xsitzung import (KREUZ, LEER, UEBERSPRUNGEN, TestFehler, fuehre_aus, pruefe,  # noqa: E402
                      warte_bis)

SYSTEM_PYTHON = "/usr/bin/python3"  # Orca imports pyatspi and gi from Debian's python3
ORCA = "/usr/bin/orca"
BUS_STARTER = "/usr/libexec/at-spi-bus-launcher"
SPRACHMODUL = "/usr/lib/speech-dispatcher-modules/sd_generic"
# Runs the Orca program (argv[1]) with its arguments, without its search for other Orca
# processes of the same user (which would refuse to start or, with --replace, kill them).
ORCA_OHNE_NACHBARPRUEFUNG = """
import importlib.machinery, importlib.util, sys
pfad = sys.argv[1]
sys.argv = sys.argv[1:]
lader = importlib.machinery.SourceFileLoader("orca_programm", pfad)
modul = importlib.util.module_from_spec(importlib.util.spec_from_loader(lader.name, lader))
lader.exec_module(modul)
modul.otherOrcas = lambda: []
sys.exit(modul.main())
"""

# What Orca must say after a key: regular expressions found in this order in the speech that
# follows it, and one that must not be heard. Wording is free where the game gives no text.
# Back from a dialog Orca names the main window first ("Zellorin   7 Züge Rahmen."): Qt 6.4
# reports the window's activation before the cell's focus, and Orca 43 presents every window
# that becomes active other than the one active before. The board ("Spielfeld") is not heard
# again. After a menu command its answer comes before the cell; a command's key on the board says
# the cell after its answer. The pre-filled name is heard with its box, whole and once. A menu
# says its name with its first item, each item its key, whether it is unavailable, and the state
# of a radio or check item; disabled items are reached.
TZeile = collections.namedtuple("TZeile", "was taste erwartet verboten")
ZELLE = r"Zeile \d, Spalte \d"
# Both, in either order: the confirmation of a result and the window's focus come from different
# events, whose order Orca keeps as they arrive.
BEIDES = r"(?s)^(?=.*%s)(?=.*%s)"
WAS_ORCA_SAGT = {
    "start": TZeile("Programmstart", None,
                    [r"Neues Spiel, 3 x 3, \d+ Kreuze?\b", ZELLE], None),
    "rand": TZeile("Pfeiltaste gegen den Rand", "Up", [r"\bRand\b"], r"Zeile"),
    "pfeil": TZeile("Pfeiltaste über das Spielfeld", "Right",
                    [r"Zeile 1, Spalte 2\b"], None),
    "stand": TZeile("Stand vorlesen", "s", [r"3 x 3, \d+ Kreuze?, 0 Züge\b"], None),
    "zeile": TZeile("Zeile vorlesen", "z", [r"Zeile 1: (Kreuz|leer), (Kreuz|leer), (Kreuz|leer)"],
                    None),
    "kein_zug": TZeile("Leertaste auf leerem Feld", "space",
                       [r"Nur Kreuze können gespielt werden"], None),
    "zug": TZeile("Leertaste auf einem Kreuz", "space",
                  [r"\bleer\b", r"Jetzt (Kreuz|leer): " + ZELLE, r"\b\d+ Kreuze?, 1 Zug\b"], None),
    "zurueck": TZeile("Zug zurücknehmen", "ctrl+z",
                      [r"Zug zurückgenommen\.", r"Wieder Kreuz: " + ZELLE, r"\b0 Züge\."],
                      None),
    "zurueck_ende": TZeile("Zug zurücknehmen nach dem Spielende", "ctrl+z",
                           [r"Zug zurückgenommen\. Zeile 1: ", r"\b1 Zug\."], r"Wieder"),
    "menue_spiel": TZeile("Alt+S öffnet das Menü Spiel", "alt+s",
                          [r"Spiel Menü\. Neues Spiel Strg\+N\b"], None),
    "menue_grau": TZeile("Pfeil ab auf einen nicht verfügbaren Befehl", "Down",
                         [r"Zug zurück nehmen ausgegraut Strg\+Z\b"], r"Spiel Menü"),
    "menue_grau2": TZeile("Pfeil ab auf den nächsten", "Down",
                          [r"Bestenliste ansehen.*ausgegraut"], None),
    "menue_grau_enter": TZeile("Enter auf einem nicht verfügbaren Befehl", "Return",
                               [], r"Besten der Besten|Zeile \d"),
    "menue_gruppe": TZeile("Pfeil ab nach dem Trennstrich", "Down", [r"\bTipp H\b"], None),
    "menue_optionen": TZeile("Alt+O öffnet die Optionen", "alt+o",
                             [r"Optionen Menü\. 3x3", r"\bausgewählt Radioknopf"],
                             r"nicht ausgewählt"),
    "menue_radio": TZeile("Pfeil ab auf eine andere Größe", "Down",
                          [r"\b4x4", r"nicht ausgewählt Radioknopf"], None),
    "menue_haken": TZeile("Pfeil ab auf die Haken", "Down Down Down",
                          [r"Nur lösbare Spiele Kontrollkästchen nicht ausgewählt"], None),
    "menue_zu": TZeile("Menü mit Escape schließen", "Escape Escape", [ZELLE], None),
    "nichts_zurueck": TZeile("Zug zurücknehmen ohne Zug", "ctrl+z",
                             [r"Kein Zug zum Zurücknehmen\."], None),
    "neu": TZeile("Neues Spiel", "ctrl+n",
                  [r"Neues Spiel, 3 x 3, \d+ Kreuze?\b", ZELLE], None),
    "neu_menue": TZeile("Spiel, Neues Spiel", "alt+s n",
                        [r"Neues Spiel, 3 x 3, \d+ Kreuze?\b", ZELLE], r"Rahmen|Spielfeld"),
    "tipp": TZeile("Tipp im laufenden Spiel", "h",
                   [r"Tipp: Zeile \d, Spalte \d, noch \d+ (Zug|Züge)\b"], None),
    "verloren": TZeile("der verlierende Zug", "space",
                       [r"Verloren nach (1 Zug|\d+ Zügen)\b"], None),
    "vorbei": TZeile("Tipp nach dem Spielende", "h",
                     [r"Das Spiel ist vorbei\. Neues Spiel mit Strg\+N\."], None),
    "zuege_aus": TZeile("Optionen, Anzahl Züge anzeigen", "alt+o a",
                        [r"Anzahl Züge anzeigen aus\b"], None),
    "zuege_an": TZeile("Optionen, Anzahl Züge anzeigen", "alt+o a",
                       [r"Anzahl Züge anzeigen an\b"], None),
    "loesbar_an": TZeile("Optionen, Nur lösbare Spiele", "alt+o l",
                         [r"Nur lösbare Spiele an\b"], None),
    "loesbar_aus": TZeile("Optionen, Nur lösbare Spiele", "alt+o l",
                          [r"Nur lösbare Spiele aus\b"], None),
    "gewonnen": TZeile("der gewinnende Zug", "space",
                       [r"Gewonnen nach (1 Zug|\d+ Zügen)\b", r"Eintrag in Bestenliste",
                        r"Herzlichen Glückwunsch"], None),
    "name_schliessen": TZeile("Namensdialog mit Enter schließen", "Return",
                              [BEIDES % (r"Anna: Platz 1 auf 3 x 3", ZELLE)], r"Spielfeld"),
    "name_wieder": TZeile("Namensdialog mit dem letzten Namen schließen", "Return",
                          [BEIDES % (r"Anna: Platz [12] auf 3 x 3", ZELLE)], r"Spielfeld"),
    "bestenliste": TZeile("Bestenliste öffnen", "alt+s b",
                          [r"Die Besten der Besten",
                           r"Mit zwei Mal Tab zur Liste, mit Pfeil ab und Pfeil auf von Eintrag "
                           r"zu Eintrag", r"Fenster schließen"], r"\d\.:|\b3 x 3\b"),
    "regeln": TZeile("Spielregeln öffnen", "F1",
                     [r"Spielregeln", r"Mit Tab zum Text, mit Pfeil ab und Pfeil auf von Satz "
                      r"zu Satz", r"\bOK\b"], None),
    "liste_tab": TZeile("Tab in die Liste", "Tab Tab",
                        [r"3 x 3, 1\. Anna, (1 Zug|\d+ Züge), \d\d\.\d\d\.\d\d \d\d:\d\d"],
                        r"\d\.:|kein Eintrag"),
    "liste_pfeil": TZeile("Pfeil ab in der Liste", "Down",
                          [r"3 x 3, 2\. kein Eintrag"], r"\d\.:|Anna"),
    "liste_groesse": TZeile("Pfeil ab zur nächsten Größe", "Down Down",
                            [r"4 x 4, 1\. kein Eintrag"], r"\d\.:"),
    "liste_schliessen": TZeile("Bestenliste mit Escape schließen", "Escape",
                               [ZELLE], r"Spielfeld"),
    "vorbelegt": TZeile("Namensdialog mit dem letzten Namen", "space",
                        [r"Gewonnen nach (1 Zug|\d+ Zügen)\b", r"Bitte gib deinen Namen ein",
                         r"(?<!\w)Anna ausgewählt"], r"(?s)\bAnn\b|\bAnna\b.*\bAnna\b"),
    "name_zurueck": TZeile("Umschalt+Tab zurück in das Namensfeld", "Tab shift+Tab",
                           [r"(?<!\w)Anna ausgewählt"], r"(?s)\bAnna\b.*\bAnna\b"),
    "regeln_tab": TZeile("Tab in den Regeltext", "Tab",
                         [r"Geklickt werden darf nur auf die Kreuze\."], r"Wenn du"),
    "regeln_pfeil": TZeile("Pfeil ab im Regeltext", "Down",
                           [r"Wenn du auf ein Kreuz klickst, dann\s+wird dieses gelöscht und "
                            r"die Felder, die direkt benachbart sind, ändern ihr\s+Symbol\."],
                           r"Leere"),
    "regeln_schliessen": TZeile("Spielregeln mit Escape schließen", "Escape",
                                [ZELLE], r"Spielfeld"),
    "tipp_gewinn": TZeile("Gewinn nach einem Tipp", "space",
                          [r"Gewonnen nach (1 Zug|\d+ Zügen)\b",
                           r"Mit Tipp gewonnen: kein Eintrag in die Bestenliste\."],
                          r"Herzlichen Glückwunsch"),
    "groesse": TZeile("Optionen, 4x4", "alt+o 4",
                      [r"Neues Spiel, 4 x 4, \d+ Kreuze?\b", ZELLE], r"Rahmen|Spielfeld"),
    "naechste_taste": TZeile("die Taste nach einem Dialog", "Left",
                             [ZELLE], r"Spielfeld|Rahmen"),
}


def finde_der_reihe_nach(muster, text):
    """None when the regular expressions occur in text in this order, else the first missing."""
    position = 0
    for m in muster:
        treffer = re.compile(m).search(text, position)
        if not treffer:
            return m
        position = treffer.end()
    return None


def zusammen(text):
    """The file module cuts an utterance at each full stop: the pieces are read together."""
    return text.replace(" | ", " ")


def sorge_fuer_umgebung():
    """Skips without Orca and its helpers; else runs this script again in a private D-Bus."""
    if os.environ.get("ZELLORIN_EIGENER_BUS") == "1":
        return
    noetig = {"orca": ORCA, "python3 des Systems": SYSTEM_PYTHON,
              "at-spi2-core": BUS_STARTER, "speech-dispatcher": shutil.which("speech-dispatcher"),
              "sd_generic (speech-dispatcher)": SPRACHMODUL,
              "dbus-run-session": shutil.which("dbus-run-session"),
              "openbox": shutil.which("openbox")}
    fehlend = [name for name, pfad in noetig.items() if not pfad or not os.path.exists(pfad)]
    if fehlend:
        print("übersprungen, es fehlen: " + ", ".join(fehlend))
        sys.exit(UEBERSPRUNGEN)
    os.environ["ZELLORIN_EIGENER_BUS"] = "1"
    starter = shutil.which("dbus-run-session")
    os.execv(starter, [starter, "--", sys.executable, os.path.abspath(__file__)] + sys.argv[1:])


# --------------------------------------------------------------------------- the desktop


class Mitschreiber(threading.Thread):
    """Watches the speech file and notes when each line appeared (every 5 ms)."""

    def __init__(self, pfad):
        super().__init__(daemon=True)
        self.pfad = pfad
        self.zeilen = []
        self.sperre = threading.Lock()
        self.ende = threading.Event()
        self.start()

    def run(self):
        gelesen, rest = 0, b""
        while not self.ende.wait(0.005):
            try:
                with open(self.pfad, "rb") as datei:
                    datei.seek(gelesen)
                    neu = datei.read()
            except FileNotFoundError:
                continue
            if not neu:
                continue
            jetzt = time.time()
            gelesen += len(neu)
            *fertig, rest = (rest + neu).split(b"\n")
            with self.sperre:
                self.zeilen += [(jetzt, z.decode("utf-8", "replace").strip()) for z in fertig]

    def gesagt(self):
        with self.sperre:
            return list(self.zeilen)

    def stoppe(self):
        self.ende.set()
        self.join(2)


class Desktop:
    """Accessibility bus, window manager, speech-dispatcher and Orca on one display."""

    def __init__(self, ordner, display):
        self.display = display
        self.prozesse = []
        self.ordner = ordner
        self.sprachdatei = os.path.join(ordner, "gesprochen.txt")
        self.orca_protokoll = os.path.join(ordner, "orca-debug.txt")
        for name in ("home", "laufzeit", "config", "daten", "cache"):
            os.makedirs(os.path.join(ordner, name), mode=0o700, exist_ok=True)
        os.environ.update({
            "HOME": os.path.join(ordner, "home"),
            "XDG_RUNTIME_DIR": os.path.join(ordner, "laufzeit"),
            "XDG_CONFIG_HOME": os.path.join(ordner, "config"),
            "XDG_DATA_HOME": os.path.join(ordner, "daten"),
            "XDG_CACHE_HOME": os.path.join(ordner, "cache"),
            "DISPLAY": display.name,
            "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8", "LANGUAGE": "de",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "GTK_A11Y": "atspi",
        })
        os.environ.pop("SPEECHD_ADDRESS", None)
        self._erzeuge_locale(ordner)
        self._richte_sprache_ein(ordner)
        self.mitschreiber = Mitschreiber(self.sprachdatei)

    @staticmethod
    def _erzeuge_locale(ordner):
        """German role names ("Druckknopf") need the locale de_DE.UTF-8. Where the system has not
        generated it, it is made here for this session alone, from the sources in `locales`."""
        if subprocess.run(["locale", "-a"], capture_output=True,
                          text=True).stdout.lower().count("de_de.utf8"):
            return
        ziel = os.path.join(ordner, "locale")
        os.makedirs(ziel, exist_ok=True)
        ergebnis = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                                   os.path.join(ziel, "de_DE.UTF-8")], capture_output=True,
                                  text=True, env=dict(os.environ, LC_ALL="C"))
        pruefe(os.path.isdir(os.path.join(ziel, "de_DE.UTF-8")),
               f"localedef de_DE.UTF-8 scheiterte: {ergebnis.stderr}")
        os.environ["LOCPATH"] = ziel

    def _richte_sprache_ein(self, ordner):
        konfig = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(konfig, "modules"), exist_ok=True)
        os.makedirs(os.path.join(ordner, "sprachlog"), exist_ok=True)
        # One utterance a line, written at once: speech-dispatcher kills a synthesiser still
        # busy when the next utterance stops it, and this one must have written by then. The
        # time comes from the Mitschreiber that watches the file.
        schreiber = os.path.join(ordner, "sprich.sh")
        with open(schreiber, "w") as datei:
            datei.write(f'#!/bin/sh\n{{ printf "%s" "$1" | tr "\\n" " "; echo; }} '
                        f'>> "{self.sprachdatei}"\n')
        os.chmod(schreiber, 0o755)
        with open(os.path.join(konfig, "speechd.conf"), "w") as datei:
            datei.write(f'LogLevel 3\nLogDir "{os.path.join(ordner, "sprachlog")}"\n'
                        'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                        'AddModule "filelog" "sd_generic" "filelog.conf"\n'
                        'DefaultModule filelog\nDefaultLanguage "de"\n')
        with open(os.path.join(konfig, "modules", "filelog.conf"), "w") as datei:
            datei.write(f'GenericExecuteSynth "{schreiber} \\\'$DATA\\\'"\n'
                        'GenericLanguage "de" "de" "utf-8"\n'
                        'AddVoice "de" "MALE1" "de"\nDefaultVoice "de"\n')

    def _starte(self, name, *befehl):
        with open(os.path.join(self.ordner, name + ".txt"), "ab") as ausgabe:
            prozess = subprocess.Popen(befehl, start_new_session=True, stdin=subprocess.DEVNULL,
                                       stdout=ausgabe, stderr=ausgabe)
        self.prozesse.append(prozess)
        return prozess

    def starte(self):
        self._starte("atspi", BUS_STARTER, "--launch-immediately")
        self._starte("openbox", "openbox", "--sm-disable")
        # As a desktop with a screen reader has them; Qt itself follows the environment.
        for schluessel in (("org.gnome.desktop.interface", "toolkit-accessibility"),
                           ("org.gnome.desktop.a11y.applications", "screen-reader-enabled")):
            if shutil.which("gsettings"):
                    subprocess.run(["gsettings", "set", *schluessel, "true"], check=False,
                               capture_output=True, timeout=10)
        konfig = os.path.join(os.environ["XDG_CONFIG_HOME"], "speech-dispatcher")
        self._starte("speechd", "speech-dispatcher", "--run-single", "--timeout", "0",
                     "--config-dir", konfig)
        sockel = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        warte_bis(lambda: os.path.exists(sockel), 10, schritt=0.05,
                  was="speech-dispatcher nimmt Verbindungen an")
        # Not "orca --replace": that kills every process named orca of this user, the player's
        # own screen reader and the Orca of any other test running at the same time. Orca
        # refuses to start beside another one of the same user; this one has a desktop of its
        # own, so it is started with that check left out.
        self._starte("orca", SYSTEM_PYTHON, "-c", ORCA_OHNE_NACHBARPRUEFUNG, ORCA, "--debug",
                     "--debug-file=" + self.orca_protokoll)
        warte_bis(lambda: self.erstes_seit(0, r"Bildschirmleser an"), 40, schritt=0.1,
                  was="Orca sagt \"Bildschirmleser an\"")

    def stoppe(self):
        self.mitschreiber.stoppe()
        for prozess in reversed(self.prozesse):
            try:
                os.killpg(prozess.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                prozess.wait(3)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(prozess.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                prozess.wait()
        # Orca's debug log says why something was not spoken; kept where asked for.
        aufheben = os.environ.get("ZELLORIN_ORCA_PROTOKOLLE")
        if aufheben:
            os.makedirs(aufheben, exist_ok=True)
            for datei in (self.sprachdatei, self.orca_protokoll):
                if os.path.exists(datei):
                    shutil.copy(datei, aufheben)
            shutil.copytree(os.path.dirname(self.sprachdatei) + "/sprachlog",
                            aufheben + "/sprachlog", dirs_exist_ok=True)

    def gesprochen(self):
        """[(time, text)] of everything said so far."""
        return self.mitschreiber.gesagt()

    def erstes_seit(self, seit, muster):
        return next((t for t, text in self.gesprochen() if t >= seit and re.search(muster, text)),
                    None)

    def warte_auf_ruhe(self, seit, ruhe=0.6, mindestens=0.4, hoechstens=5.0,
                       fertig=lambda text: True):
        """Waits until Orca has been quiet for `ruhe` seconds and fertig(text) holds for what it
        said since `seit`, at most `hoechstens` seconds; returns [(time, text)] since `seit`."""
        ende = seit + hoechstens
        while True:
            jetzt = time.time()
            gesagt = [(t, text) for t, text in self.gesprochen() if t >= seit]
            letzte = gesagt[-1][0] if gesagt else seit
            if jetzt >= ende or (jetzt - seit >= mindestens and jetzt - letzte >= ruhe and
                                 fertig(" | ".join(text for _, text in gesagt))):
                return gesagt
            time.sleep(0.05)


# --------------------------------------------------------------------------- the player


class Hoerer:
    """Sends keys as a player does and keeps, per key, what Orca said after it."""

    def __init__(self, desktop, lauf):
        self.desktop = desktop
        self.lauf = lauf
        self.mitschrift = []   # (key, seconds to the first word or None, [texts])
        self.fehler = []
        self.beginn = time.time()

    def _sende(self, taste):
        """One key or chord ("ctrl+z"); the modifiers are held a little, as a hand does.
        Returns the time just before the key itself went out."""
        teile = taste.split("+")
        halten, haupt = teile[:-1], teile[-1]
        werkzeug = self.desktop.display.werkzeug
        if halten:
            werkzeug("xdotool", "keydown", *halten, "sleep", "0.08")
        zeit = time.time()
        werkzeug("xdotool", "key", haupt)
        if halten:
            werkzeug("xdotool", "sleep", "0.05", "keyup", *reversed(halten))
        return zeit

    def taste(self, *tasten, ruhe=0.6, mindestens=0.4, hoechstens=5.0, erwartet=()):
        """Sends the keys in turn, each followed by Orca's speech; returns the last one's.
        Waits until Orca has been quiet for `ruhe` seconds and, for the last key, has said all
        of `erwartet` (or `hoechstens` seconds have passed)."""
        text = ""
        for i, taste in enumerate(tasten):
            beginn = time.time()
            zeit = self._sende(taste)
            muster = erwartet if i == len(tasten) - 1 else ()
            gesagt = self.desktop.warte_auf_ruhe(
                beginn, ruhe=ruhe, mindestens=mindestens, hoechstens=hoechstens,
                fertig=lambda text: finde_der_reihe_nach(muster, zusammen(text)) is None)
            # From the key itself: a modifier held before it is echoed earlier.
            erstes = next((t - zeit for t, _ in gesagt if t >= zeit), None)
            self.mitschrift.append([taste, erstes, [text for _, text in gesagt], beginn])
            text = " | ".join(text for _, text in gesagt)
        return text

    def zeile(self, schluessel, taste=None, erwartet=None):
        """Plays one row of the table and checks the speech that follows its key; `erwartet`
        replaces the row's expressions where the test knows the exact text."""
        zeile = WAS_ORCA_SAGT[schluessel]
        if erwartet is not None:
            zeile = zeile._replace(erwartet=erwartet)
        self.desktop.warte_auf_ruhe(time.time(), ruhe=0.4, mindestens=0, hoechstens=3)
        # Orca needs seconds for a dialog with many labels on a busy machine.
        text = self.taste(*(taste or zeile.taste).split(" "), erwartet=zeile.erwartet,
                          hoechstens=6.0)
        self.pruefe_zeile(zeile, text)
        self.mitschrift[-1].append(zeile.was)
        return text

    def pruefe_zeile(self, zeile, text):
        fehlt = finde_der_reihe_nach(zeile.erwartet, zusammen(text))
        if fehlt is not None:
            self.fehler.append(f"{zeile.was}: {fehlt!r} fehlt in {text!r}")
        if zeile.verboten and re.search(zeile.verboten, text):
            self.fehler.append(f"{zeile.was}: {zeile.verboten!r} gehört nicht in {text!r}")

    def tippe(self, *tasten):
        """Keys on the way to a row, a little faster than Orca can finish speaking."""
        self.taste(*tasten, ruhe=0, mindestens=0.25)

    def abschrift(self):
        zeilen = []
        for eintrag in self.mitschrift:
            taste, erstes, texte, beginn = eintrag[:4]
            zeit = f"{erstes * 1000:5.0f} ms" if erstes is not None else "   –    "
            marke = f"  [{eintrag[4]}]" if len(eintrag) > 4 else ""
            zeilen.append(f"{beginn - self.beginn:5.1f} s {taste:>7} {zeit}  "
                          f"{' | '.join(texte) or '(still)'}{marke}")
        return "\n".join(zeilen)

    def median(self, tasten):
        zeiten = [e[1] for e in self.mitschrift if e[0] in tasten and e[1] is not None]
        return statistics.median(zeiten) if zeiten else None


# --------------------------------------------------------------------------- the game


def verlust(start):
    """Shortest list of moves (x, y) from start to a board without crosses, or None."""
    n = start.index("/")
    vorgaenger = {start: None}
    schlange = collections.deque([start])
    while schlange:
        stand = schlange.popleft()
        if kreuze(stand) == 0:
            weg = []
            while vorgaenger[stand] is not None:
                stand, zug = vorgaenger[stand]
                weg.append(zug)
            return weg[::-1]
        if ist_gewonnen(stand):
            continue
        for y in range(1, n + 1):
            for x in range(1, n + 1):
                if als_feld(stand)[y - 1][x - 1] == KREUZ:
                    neu = nach_zug(stand, x, y)
                    if neu not in vorgaenger:
                        vorgaenger[neu] = (stand, (x, y))
                        schlange.append(neu)
    return None


def zurueck_ansage(stand, x, y):
    """What the game says when the first move, on the cross at (x, y), is taken back."""
    nach = nach_zug(stand, x, y)
    text = "Zug zurückgenommen. " + wechsel_ansage(nach, stand, "Wieder Kreuz", "Wieder leer")
    anzahl = kreuze(stand)
    return text + f"{anzahl} {'Kreuz' if anzahl == 1 else 'Kreuze'}, 0 Züge."


def kurz(suche, hoechstens):
    def bedingung(stand):
        weg = suche(stand)
        return weg is not None and 0 < len(weg) <= hoechstens
    return bedingung


class Partie:
    """The board as the player sees it on the screen, and where the keyboard focus is."""

    def __init__(self, hoerer, lauf):
        self.hoerer = hoerer
        self.lauf = lauf
        self.fokus = (1, 1)

    def stand(self):
        return self.lauf.zellen(3)

    def neues_spiel_bis(self, bedingung, versuche=40):
        for _ in range(versuche):
            time.sleep(0.2)
            stand = self.stand()
            if bedingung(stand):
                return stand
            self.hoerer.tippe("ctrl+n")
        raise TestFehler(f"{versuche} neue Spiele ohne passende Startstellung")

    def gehe_zu(self, ziel):
        tasten = pfeile(self.fokus, ziel)
        if tasten:
            self.hoerer.tippe(*tasten)
        self.fokus = ziel

    def spiele(self, weg, letzte_zeile):
        """Plays the moves; the last one is checked as the given row."""
        for i, ziel in enumerate(weg, 1):
            self.gehe_zu(ziel)
            if i < len(weg):
                self.hoerer.tippe("space")
            else:
                self.hoerer.zeile(letzte_zeile)


def OrcaLiestDasSpielVor(neuer_lauf, ordner, display):
    desktop = Desktop(ordner, display)
    hoerer = None
    try:
        beginn = time.time()
        desktop.starte()
        print(f"Orca bereit nach {time.time() - beginn:.1f} s")
        lauf = neuer_lauf()
        start = time.time()
        lauf.starte()
        # What Orca says of the new window, at most 15 seconds on a busy machine.
        erwartet = WAS_ORCA_SAGT["start"].erwartet
        desktop.warte_auf_ruhe(start, ruhe=1.0, mindestens=1.0, hoechstens=15,
                               fertig=lambda text: finde_der_reihe_nach(
                                   erwartet, zusammen(text)) is None)
        hoerer = Hoerer(desktop, lauf)
        gesagt = [t for z, t in desktop.gesprochen() if z >= start]
        hoerer.mitschrift.append(["(Start)", None, gesagt, start, WAS_ORCA_SAGT["start"].was])
        hoerer.pruefe_zeile(WAS_ORCA_SAGT["start"], " | ".join(gesagt))
        _spiele(hoerer, lauf, display)
    finally:
        if hoerer is not None:
            print("Was Orca nach jeder Taste sagte (Zeit bis zum ersten Wort):")
            print(hoerer.abschrift())
            for tasten, name in ((("Left", "Right", "Up", "Down"), "Pfeiltasten"),
                                 (("space",), "Leertaste")):
                median = hoerer.median(tasten)
                if median is not None:
                    print(f"Median bis zum ersten Wort, {name}: {median * 1000:.0f} ms")
        desktop.stoppe()
    if hoerer.fehler:
        raise TestFehler("Orca sagte nicht, was ein Spieler braucht:\n  " +
                         "\n  ".join(hoerer.fehler))


def _spiele(hoerer, lauf, display):
    partie = Partie(hoerer, lauf)
    stand = partie.neues_spiel_bis(lambda s: LEER in s[:3] and KREUZ in s)

    # Over the board, the summary and a row on demand, a refused and a real move, undo.
    # The menus, by the keyboard: their names, the keys, disabled items and the options' states.
    for zeile in ("menue_spiel", "menue_grau", "menue_grau2", "menue_grau_enter", "menue_gruppe",
                  "menue_zu", "menue_optionen", "menue_radio", "menue_haken", "menue_zu"):
        hoerer.zeile(zeile)

    hoerer.zeile("rand")  # the focus starts on (1, 1)
    hoerer.zeile("pfeil")
    partie.fokus = (2, 1)
    hoerer.zeile("stand", erwartet=[re.escape(f"3 x 3, {kreuze(stand)} Kreuze, 0 Züge")
                                    if kreuze(stand) != 1 else r"3 x 3, 1 Kreuz, 0 Züge"])
    hoerer.zeile("zeile", erwartet=[re.escape("Zeile 1: " + ", ".join(
        "Kreuz" if zelle == KREUZ else "leer" for zelle in als_feld(stand)[0]))])
    partie.gehe_zu(next((x, y) for y in range(1, 4) for x in range(1, 4)
                        if als_feld(stand)[y - 1][x - 1] == LEER))
    hoerer.zeile("kein_zug")
    kreuz = next((x, y) for y in range(1, 4) for x in range(1, 4)
                 if als_feld(stand)[y - 1][x - 1] == KREUZ and
                 endstand(nach_zug(stand, x, y)) == nach_zug(stand, x, y))
    partie.gehe_zu(kreuz)
    hoerer.zeile("zug", erwartet=[re.escape(zug_ansage(stand, *kreuz))])
    hoerer.zeile("zurueck", erwartet=[re.escape(zurueck_ansage(stand, *kreuz))])
    hoerer.zeile("nichts_zurueck")
    hoerer.zeile("neu")
    hoerer.zeile("neu_menue")
    # A hint moves the focus to the cell to play (3 x 3 answers at once).
    tipp = re.search(r"Tipp: Zeile (\d), Spalte (\d)", zusammen(hoerer.zeile("tipp")))
    if tipp:
        partie.fokus = (int(tipp.group(2)), int(tipp.group(1)))

    # The options say how they were switched.
    for zeile in ("zuege_aus", "zuege_an", "loesbar_an", "loesbar_aus"):
        hoerer.zeile(zeile)

    # A loss, Tipp after it, then a win with the name entry.
    stand = partie.neues_spiel_bis(kurz(verlust, 6))
    weg = verlust(stand)
    partie.spiele(weg, "verloren")
    hoerer.zeile("vorbei")
    # Undone after the end: the whole board, row by row.
    vor_dem_letzten = stand
    for x, y in weg[:-1]:
        vor_dem_letzten = nach_zug(vor_dem_letzten, x, y)
    hoerer.zeile("zurueck_ende", erwartet=[re.escape("Zug zurückgenommen. " + " ".join(
        f"Zeile {y}: " + ", ".join("Kreuz" if z == KREUZ else "leer" for z in reihe) + "."
        for y, reihe in enumerate(als_feld(vor_dem_letzten), 1)))])
    hoerer.tippe("ctrl+n")
    stand = partie.neues_spiel_bis(kurz(loesung, 8))
    partie.spiele(loesung(stand), "gewonnen")
    eintrag = display.warte_auf_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid)
    hoerer.tippe(*"Anna")
    hoerer.zeile("name_schliessen")
    warte_bis(lambda: not display.ist_sichtbar(eintrag), 5, was="Namensdialog schließt")

    # The list, entry by entry.
    hoerer.zeile("bestenliste")
    liste = display.warte_auf_fenster("^Die Besten der Besten$", pid=lauf.prozess.pid)
    hoerer.zeile("liste_tab")
    hoerer.zeile("liste_pfeil")
    hoerer.zeile("liste_groesse")
    hoerer.zeile("liste_schliessen")
    warte_bis(lambda: not display.ist_sichtbar(liste), 5, was="Bestenliste schließt")
    hoerer.zeile("naechste_taste")
    partie.fokus = (max(partie.fokus[0] - 1, 1), partie.fokus[1])

    # A second win: the dialog offers the name typed last, also when Tab comes back to it.
    hoerer.tippe("ctrl+n")
    stand = partie.neues_spiel_bis(kurz(loesung, 8))
    partie.spiele(loesung(stand), "vorbelegt")
    eintrag = display.warte_auf_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid)
    hoerer.zeile("name_zurueck")
    hoerer.zeile("name_wieder")
    warte_bis(lambda: not display.ist_sichtbar(eintrag), 5, was="Namensdialog schließt")

    # The rules, read with the keyboard, sentence by sentence.
    hoerer.zeile("regeln")
    regeln = display.warte_auf_fenster("^Spielregeln$", pid=lauf.prozess.pid)
    hoerer.zeile("regeln_tab")
    hoerer.zeile("regeln_pfeil")
    hoerer.zeile("regeln_schliessen")
    warte_bis(lambda: not display.ist_sichtbar(regeln), 5, was="Spielregeln schließen")

    # A win with a hint's help enters nothing, and says so.
    hoerer.tippe("ctrl+n")
    stand = partie.neues_spiel_bis(kurz(loesung, 6))
    tipp = re.search(r"Tipp: Zeile (\d), Spalte (\d)", zusammen(
        hoerer.taste("h", erwartet=[r"Tipp: Zeile \d, Spalte \d"], hoechstens=6.0)))
    pruefe(tipp is not None, "Tipp sagt kein Feld")
    partie.fokus = (int(tipp.group(2)), int(tipp.group(1)))
    partie.spiele(loesung(stand), "tipp_gewinn")

    hoerer.zeile("groesse")
    hoerer.tippe("ctrl+q")
    pruefe(warte_bis(lambda: not lauf.laeuft(), 10, was="Programm endet nach Strg+Q"), "")


# --------------------------------------------------------------------------- the latency


# Orca's key echo, which says nothing of the game.
TASTENECHO = re.compile(r"^(Leerzeichen|Steuerung links|Umschalt links|Alt links|Tab|Enter)\.?$")


def _protokollzeit(zeile, tag):
    """The time of a line of Orca's debug log ("19:02:02.213028 - ...") as seconds since the
    epoch, on the local day of the epoch time `tag`."""
    stunden, minuten, sekunden = zeile[:15].split(":")
    beginn = datetime.datetime.fromtimestamp(tag).replace(
        hour=int(stunden), minute=int(minuten), second=0, microsecond=0)
    return beginn.timestamp() + float(sekunden)


def _etappen(protokoll, tasten):
    """Per key (name, time sent, time of the first useful word): where the time went, from
    Orca's debug log. Returns {key: [dict of stage -> seconds]}."""
    with open(protokoll, encoding="utf-8", errors="replace") as datei:
        zeilen = datei.read().split("\n")
    # Orca's key events: (time, key name) of the presses.
    druecke = []
    for i, zeile in enumerate(zeilen):
        if zeile.startswith("KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT"):
            name = zeit = None
            for folge in zeilen[i + 1:i + 12]:
                folge = folge.strip()
                if folge.startswith("keyval_name=("):
                    name = folge[len("keyval_name=("):-1]
                elif folge.startswith("time="):
                    zeit = float(folge[len("time="):])
            if name and zeit:
                druecke.append((zeit, name, i))
    ergebnis = collections.defaultdict(list)
    for taste, gesendet, erstes in tasten:
        name = {"space": "space"}.get(taste, taste)
        druck = next(((z, i) for z, n, i in druecke if n == name and z >= gesendet - 0.05), None)
        if druck is None or erstes is None:
            continue
        orca_taste, ab = druck
        tag = orca_taste
        ankunft = aus_schlange = gesprochen = None
        for zeile in zeilen[ab:]:
            if not zeile[:2].isdigit():
                continue
            if ankunft is None and re.search(r"EVENT MANAGER: (object:state-changed:focused|"
                                             r"object:state-changed:showing) for \[(push button|"
                                             r"notification)", zeile) and "(1, 0," in zeile:
                ankunft = _protokollzeit(zeile, tag)
            elif ankunft is not None and aus_schlange is None and "Dequeued object:state-" \
                    "changed" in zeile and "(1,0," in zeile:
                aus_schlange = _protokollzeit(zeile, tag)
            elif aus_schlange is not None and "SPEECH OUTPUT:" in zeile:
                text = zeile.split("SPEECH OUTPUT:", 1)[1].strip()
                if not TASTENECHO.match(text.split("'")[1] if "'" in text else text):
                    gesprochen = _protokollzeit(zeile, tag)
                    break
        if None in (ankunft, aus_schlange, gesprochen):
            continue
        ergebnis[taste].append({
            "xdotool bis Orca die Taste sieht": orca_taste - gesendet,
            "bis das Ereignis des Spiels bei Orca ist": ankunft - orca_taste,
            "in Orcas Warteschlange": aus_schlange - ankunft,
            "Orca bereitet vor (fragt das Spiel, Braille, Sprache)": gesprochen - aus_schlange,
            "speech-dispatcher und Sprachmodul bis zur Datei": erstes - gesprochen,
            "zusammen": erstes - gesendet,
        })
    return ergebnis


def _zahlen(werte):
    werte = sorted(werte)
    p90 = werte[min(len(werte) - 1, int(round(0.9 * (len(werte) - 1))))]
    return f"Median {statistics.median(werte) * 1000:6.1f} ms, p90 {p90 * 1000:6.1f} ms"


def OrcaLatenz(neuer_lauf, ordner, display):
    """Benchmark, not a test: the time from a key to the first useful word Orca says, for the
    arrows and for Space on a cross (each move taken back unmeasured), and where it goes.
    ZELLORIN_LATENZ_TASTEN keys of each kind (default 40)."""
    anzahl = int(os.environ.get("ZELLORIN_LATENZ_TASTEN", "40"))
    desktop = Desktop(ordner, display)
    messungen = []  # (key, time sent, time of the first useful word)
    try:
        desktop.starte()
        lauf = neuer_lauf()
        start = time.time()
        lauf.starte()
        erwartet = WAS_ORCA_SAGT["start"].erwartet
        desktop.warte_auf_ruhe(start, ruhe=1.0, mindestens=1.0, hoechstens=15,
                               fertig=lambda text: finde_der_reihe_nach(
                                   erwartet, zusammen(text)) is None)
        hoerer = Hoerer(desktop, lauf)
        partie = Partie(hoerer, lauf)
        stand = partie.neues_spiel_bis(
            lambda s: any(endstand(nach_zug(s, x, y)) == nach_zug(s, x, y)
                          for y in range(1, 4) for x in range(1, 4)
                          if als_feld(s)[y - 1][x - 1] == KREUZ))

        def miss(taste, muster):
            desktop.warte_auf_ruhe(time.time(), ruhe=0.3, mindestens=0, hoechstens=2)
            gesendet = hoerer._sende(taste)
            gesagt = desktop.warte_auf_ruhe(
                gesendet, ruhe=0.3, mindestens=0.1, hoechstens=4,
                fertig=lambda text: re.search(muster, text) is not None)
            erstes = next((t for t, text in gesagt if t >= gesendet and
                           not TASTENECHO.match(text)), None)
            messungen.append((taste, gesendet, erstes))

        runde = ["Right", "Right", "Down", "Down", "Left", "Left", "Up", "Up"]
        for i in range(anzahl):
            miss(runde[i % len(runde)], r"Zeile \d, Spalte \d")
        kreuz = next((x, y) for y in range(1, 4) for x in range(1, 4)
                     if als_feld(stand)[y - 1][x - 1] == KREUZ and
                     endstand(nach_zug(stand, x, y)) == nach_zug(stand, x, y))
        partie.fokus = (1, 1)
        partie.gehe_zu(kreuz)
        for _ in range(anzahl):
            miss("space", r"1 Zug")
            hoerer.taste("ctrl+z", erwartet=[r"Zug zurückgenommen"], hoechstens=3)
        hoerer.tippe("ctrl+q")
        warte_bis(lambda: not lauf.laeuft(), 10, was="Programm endet nach Strg+Q")
    finally:
        desktop.stoppe()
    etappen = _etappen(desktop.orca_protokoll, messungen)
    last = os.getloadavg()[0]
    print(f"Orca-Latenz, {anzahl} Tasten je Art, Last {last:.1f} "
          f"auf {os.cpu_count()} Kernen:")
    for tasten, name in ((runde, "Pfeiltasten"), (["space"], "Leertaste (ein Zug)")):
        zeiten = [erstes - gesendet for taste, gesendet, erstes in messungen
                  if taste in tasten and erstes is not None]
        stille = sum(1 for taste, _, erstes in messungen if taste in tasten and erstes is None)
        if not zeiten:
            print(f"  {name}: keine Messung")
            continue
        print(f"  {name}: Taste bis zum ersten nützlichen Wort: {_zahlen(zeiten)} "
              f"({len(zeiten)} Tasten, {stille} ohne Wort)")
        stufen = collections.defaultdict(list)
        for taste in tasten:
            for eintrag in etappen.get(taste, []):
                for stufe, wert in eintrag.items():
                    stufen[stufe].append(wert)
        for stufe, werte in stufen.items():
            print(f"    {stufe:55} {_zahlen(werte)}")


TESTS = {f.__name__: f for f in (OrcaLiestDasSpielVor, OrcaLatenz)}

if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[2] in TESTS:
        sorge_fuer_umgebung()
    sys.exit(fuehre_aus(TESTS, sys.argv))
