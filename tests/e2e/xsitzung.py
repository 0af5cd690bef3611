# tests/e2e/xsitzung.py – a private X display and a player who drives Zellorin from outside.
#
# Everything here uses only what a player has: the mouse, the keyboard, the screen and the
# settings file beside the program. Xvfb provides the display (no window manager), xdotool
# moves the mouse and presses keys, xwininfo/xprop read window geometry and captions, and
# screenshots come straight from the X server through libX11 (XGetImage via ctypes; libX11
# is there wherever xdotool is) and can be written as PNG. Standard library only.

import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# CTest's SKIP_RETURN_CODE: the tools for a real display are missing.
UEBERSPRUNGEN = 77

BILDSCHIRM_BREITE = 1024
BILDSCHIRM_HOEHE = 768

WERKZEUGE = ("Xvfb", "xdotool", "xwininfo", "xprop")


class TestFehler(Exception):
    """A check failed; the message says what the player saw instead."""


class Uebersprungen(Exception):
    """A test that cannot run here; it ends with UEBERSPRUNGEN, which CTest shows as skipped."""


def pruefe(bedingung, meldung):
    if not bedingung:
        raise TestFehler(meldung)


def fehlende_werkzeuge():
    fehlend = [w for w in WERKZEUGE if shutil.which(w) is None]
    if ctypes.util.find_library("X11") is None:
        fehlend.append("libX11")
    return fehlend


def warte_bis(bedingung, zeit=10.0, schritt=0.03, was="Bedingung"):
    """Polls bedingung() until it returns something truthy; returns that value."""
    ende = time.monotonic() + zeit
    while True:
        wert = bedingung()
        if wert:
            return wert
        if time.monotonic() > ende:
            raise TestFehler(f"Zeitüberschreitung nach {zeit:.0f} s: {was}")
        time.sleep(schritt)


# --------------------------------------------------------------------------- X display


class XDisplay:
    """An Xvfb server on a free display number, stopped again by stoppe()."""

    def __init__(self, breite=BILDSCHIRM_BREITE, hoehe=BILDSCHIRM_HOEHE):
        lesen, schreiben = os.pipe()
        try:
            self.prozess = subprocess.Popen(
                ["Xvfb", "-displayfd", str(schreiben), "-screen", "0",
                 f"{breite}x{hoehe}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(schreiben,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                start_new_session=True)
        finally:
            os.close(schreiben)
        try:
            nummer = b""
            while not nummer.endswith(b"\n"):
                stueck = os.read(lesen, 16)
                if not stueck:
                    raise TestFehler("Xvfb hat keine Display-Nummer gemeldet")
                nummer += stueck
        except BaseException:
            self.stoppe()
            raise
        finally:
            os.close(lesen)
        self.name = ":" + nummer.decode().strip()
        self.breite, self.hoehe = breite, hoehe
        try:
            self._x11 = X11Verbindung(self.name)
            self._x11.belege_umlaute()
        except BaseException:
            self.stoppe()
            raise

    def umgebung(self, **mehr):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env.update(mehr)
        return env

    def werkzeug(self, *befehl, pruefen=True, zeit=10):
        try:
            ergebnis = subprocess.run(befehl, env=self.umgebung(), capture_output=True,
                                      timeout=zeit)
        except subprocess.TimeoutExpired:
            raise TestFehler(f"{' '.join(befehl)} hing länger als {zeit} s")
        if pruefen and ergebnis.returncode != 0:
            fehler = ergebnis.stderr.decode(errors="replace")
            raise TestFehler(f"{' '.join(befehl)} scheiterte: {fehler}")
        return ergebnis

    def stoppe(self):
        if getattr(self, "_x11", None) is not None:
            self._x11.schliesse()
            self._x11 = None
        if self.prozess.poll() is None:
            self.prozess.terminate()
            try:
                self.prozess.wait(5)
            except subprocess.TimeoutExpired:
                self.prozess.kill()
                self.prozess.wait()

    # Windows --------------------------------------------------------------------------

    def sichtbare_fenster(self, titel_muster=None, pid=None):
        """Visible top-level windows whose caption matches the regular expression."""
        befehl = ["xdotool", "search", "--onlyvisible"]
        befehl += ["--pid", str(pid)] if pid is not None else ["--name", "."]
        ergebnis = self.werkzeug(*befehl, pruefen=False)
        fenster = [int(z) for z in ergebnis.stdout.split()]
        # Matched here on the decoded UTF-8 caption: xdotool's own matching misses umlauts.
        if titel_muster is not None:
            fenster = [f for f in fenster if re.search(titel_muster, self.titel(f) or "")]
        return fenster

    def warte_auf_fenster(self, titel_muster, pid=None, zeit=10.0):
        def gefunden():
            fenster = self.sichtbare_fenster(titel_muster, pid)
            return fenster[0] if fenster else None
        return warte_bis(gefunden, zeit, was=f"Fenster {titel_muster!r} erscheint")

    def titel(self, fenster):
        """The window caption as the window manager would show it (UTF-8 _NET_WM_NAME)."""
        ergebnis = self.werkzeug("xprop", "-id", str(fenster), "-notype", "_NET_WM_NAME",
                                 pruefen=False)
        text = ergebnis.stdout.decode("utf-8", errors="replace")
        treffer = re.search(r'_NET_WM_NAME = "(.*)"', text)
        if not treffer:
            return None
        # xprop escapes bytes outside the C locale as octal; undo that to get UTF-8 back.
        roh = treffer.group(1)
        bytes_ = bytearray()
        i = 0
        while i < len(roh):
            if roh[i] == "\\" and i + 1 < len(roh):
                if re.match(r"[0-7]{3}", roh[i + 1:i + 4]):
                    bytes_.append(int(roh[i + 1:i + 4], 8))
                    i += 4
                    continue
                bytes_ += roh[i + 1].encode()
                i += 2
                continue
            bytes_ += roh[i].encode()
            i += 1
        return bytes_.decode("utf-8", errors="replace")

    def geometrie(self, fenster):
        """(x, y, breite, hoehe, sichtbar) of a window on the screen."""
        text = self.werkzeug("xwininfo", "-id", str(fenster)).stdout.decode()

        def wert(schluessel):
            return int(re.search(schluessel + r":\s+(-?\d+)", text).group(1))

        return (wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"),
                wert("Height"), "IsViewable" in text)

    def ist_sichtbar(self, fenster):
        ergebnis = self.werkzeug("xwininfo", "-id", str(fenster), pruefen=False)
        return ergebnis.returncode == 0 and b"IsViewable" in ergebnis.stdout

    # Input ----------------------------------------------------------------------------

    def fokus(self, fenster):
        # There is no window manager: give the focus directly.
        self.werkzeug("xdotool", "windowfocus", "--sync", str(fenster))

    def klicke(self, x, y):
        # No --sync: it waits for a motion that never comes when the pointer is there already.
        self.werkzeug("xdotool", "mousemove", str(x), str(y), "sleep", "0.05", "click", "1")

    def tasten(self, *tasten):
        self.werkzeug("xdotool", "key", "--delay", "40", *tasten)

    def tippe(self, text):
        self.werkzeug("xdotool", "type", "--delay", "60", text)

    def gib_namen_ein(self, eintrag, name, taste="Return"):
        """Types a name into the name-entry dialog and closes it with the given key."""
        self.fokus(eintrag)
        self.tippe(name)
        time.sleep(0.2)
        self.tasten(taste)
        warte_bis(lambda: not self.ist_sichtbar(eintrag), 5, was="Namensdialog schließt")

    # Screen ---------------------------------------------------------------------------

    def bildschirmfoto(self, fenster, darueber=False, dazu=()):
        """The window's picture; with darueber, as the screen shows it, with what lies over it
        (a tooltip, which the window's own picture leaves black), and the windows dazu whole
        (such a tooltip where it reaches beyond the window), the rest around them white."""
        if not darueber:
            return self._x11.bild(fenster)
        flaechen = [self.geometrie(f)[:4] for f in (fenster, *dazu)]
        links = max(0, min(x for x, _, _, _ in flaechen))
        oben = max(0, min(y for _, y, _, _ in flaechen))
        rechts = max(x + b for x, _, b, _ in flaechen)
        unten = max(y + h for _, y, _, h in flaechen)
        bild = self._x11.bild(None, (links, oben, rechts - links, unten - oben))
        if len(flaechen) == 1:
            return bild
        pixel = bytearray(bild.pixel)
        for zeile in range(bild.hoehe):
            for spalte in range(bild.breite):
                px, py = links + spalte, oben + zeile
                if not any(x <= px < x + b and y <= py < y + h for x, y, b, h in flaechen):
                    i = (zeile * bild.breite + spalte) * 3
                    pixel[i:i + 3] = b"\xff\xff\xff"
        return Bild(bild.breite, bild.hoehe, bytes(pixel))


# --------------------------------------------------------------------------- screenshots


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


_FEHLER_BEHANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class X11Verbindung:
    """A client connection that reads window contents (XGetImage)."""

    _x11 = None
    _letzter_fehler = []

    @classmethod
    def _bibliothek(cls):
        if cls._x11 is None:
            x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
            x11.XOpenDisplay.restype = ctypes.c_void_p
            x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
            x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
            x11.XGetImage.restype = ctypes.POINTER(_XImage)
            x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
            x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + \
                [ctypes.POINTER(ctypes.c_ulong)] + [ctypes.POINTER(ctypes.c_int)] * 2 + \
                [ctypes.POINTER(ctypes.c_uint)] * 4
            x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
            x11.XFree.argtypes = [ctypes.c_void_p]
            x11.XDefaultRootWindow.restype = ctypes.c_ulong
            x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]

            # The default handler would end this process on an error (a window gone meanwhile).
            def behandler(_display, _ereignis):
                cls._letzter_fehler.append(True)
                return 0

            cls._behandler = _FEHLER_BEHANDLER(behandler)
            x11.XSetErrorHandler.argtypes = [_FEHLER_BEHANDLER]
            x11.XSetErrorHandler(cls._behandler)
            cls._x11 = x11
        return cls._x11

    def __init__(self, name):
        self.x11 = self._bibliothek()
        self.display = self.x11.XOpenDisplay(name.encode())
        pruefe(self.display, f"keine Verbindung zu {name}")

    def bild(self, fenster, bereich=None):
        """The window's contents, or with fenster None the rectangle bereich (x, y, width,
        height) of the screen."""
        x11 = self.x11
        wurzel, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        breite, hoehe, rand, tiefe = (ctypes.c_uint() for _ in range(4))
        del self._letzter_fehler[:]
        if fenster is None:
            fenster = x11.XDefaultRootWindow(self.display)
            links, oben, breite.value, hoehe.value = bereich
        else:
            links = oben = 0
            x11.XGetGeometry(self.display, fenster, ctypes.byref(wurzel), ctypes.byref(x),
                             ctypes.byref(y), ctypes.byref(breite), ctypes.byref(hoehe),
                             ctypes.byref(rand), ctypes.byref(tiefe))
        bild = x11.XGetImage(self.display, fenster, links, oben, breite.value, hoehe.value,
                             0xFFFFFFFF, 2)  # AllPlanes, ZPixmap
        x11.XSync(self.display, 0)
        pruefe(bild and not self._letzter_fehler, f"Fenster {fenster} lässt sich nicht abbilden")
        try:
            b = bild.contents
            pruefe(b.bits_per_pixel == 32 and b.byte_order == 0 and
                   (b.red_mask, b.green_mask, b.blue_mask) == (0xFF0000, 0xFF00, 0xFF),
                   f"unerwartetes Pixelformat {b.bits_per_pixel} bit")
            roh = ctypes.string_at(b.data, b.bytes_per_line * b.height)
            pixel = bytearray(b.width * b.height * 3)
            for zeile_nr in range(b.height):
                zeile = roh[zeile_nr * b.bytes_per_line:zeile_nr * b.bytes_per_line + b.width * 4]
                ziel = zeile_nr * b.width * 3
                pixel[ziel + 0:ziel + b.width * 3:3] = zeile[2::4]
                pixel[ziel + 1:ziel + b.width * 3:3] = zeile[1::4]
                pixel[ziel + 2:ziel + b.width * 3:3] = zeile[0::4]
            return Bild(b.width, b.height, bytes(pixel))
        finally:
            x11.XFree(bild.contents.data)
            x11.XFree(bild)

    def belege_umlaute(self):
        """Puts ä ö ü ß (and the capitals) and the dash – on spare keys, as on a German keyboard.

        Otherwise xdotool maps a spare key just before each press, and a program that has not
        yet seen the new keyboard map gets the wrong character (or none)."""
        x11 = self.x11
        x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
        x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int)]
        x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                               ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
        kleinster, groesster = ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(self.display, ctypes.byref(kleinster), ctypes.byref(groesster))
        anzahl = groesster.value - kleinster.value + 1
        pro_taste = ctypes.c_int()
        belegung = x11.XGetKeyboardMapping(self.display, kleinster.value, anzahl,
                                           ctypes.byref(pro_taste))
        frei = [kleinster.value + i for i in range(anzahl)
                if all(belegung[i * pro_taste.value + k] == 0 for k in range(pro_taste.value))]
        x11.XFree(belegung)
        paare = [(0xE4, 0xC4), (0xF6, 0xD6), (0xFC, 0xDC), (0xDF, 0xDF), (0xAA9, 0xAA9)]
        pruefe(len(frei) >= len(paare), "keine freien Tasten für Umlaute")
        for taste, (klein, gross) in zip(frei, paare):
            zeichen = (ctypes.c_ulong * 2)(klein, gross)
            x11.XChangeKeyboardMapping(self.display, taste, 2, zeichen, 1)
        x11.XSync(self.display, 0)

    def schliesse(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None


# --------------------------------------------------------------------------- images


class Bild:
    """An RGB image: breite × hoehe pixels, rows of bytes r, g, b."""

    def __init__(self, breite, hoehe, pixel):
        self.breite, self.hoehe, self.pixel = breite, hoehe, pixel

    def zaehle(self, x0, y0, breite, hoehe, test):
        anzahl = 0
        for y in range(y0, y0 + hoehe):
            zeile = y * self.breite * 3
            for x in range(x0, x0 + breite):
                i = zeile + x * 3
                if test(self.pixel[i], self.pixel[i + 1], self.pixel[i + 2]):
                    anzahl += 1
        return anzahl

    def als_png(self):
        def block(art, inhalt):
            return (struct.pack(">I", len(inhalt)) + art + inhalt +
                    struct.pack(">I", zlib.crc32(art + inhalt) & 0xFFFFFFFF))

        zeilen = bytearray()
        for y in range(self.hoehe):
            zeilen.append(0)  # filter: none
            zeilen += self.pixel[y * self.breite * 3:(y + 1) * self.breite * 3]
        return (b"\x89PNG\r\n\x1a\n" +
                block(b"IHDR", struct.pack(">IIBBBBB", self.breite, self.hoehe, 8, 2, 0, 0, 0)) +
                block(b"IDAT", zlib.compress(bytes(zeilen), 9)) + block(b"IEND", b""))


def speichere_bildschirmfoto(bild, name):
    """Writes the picture as <name>.png into $ZELLORIN_SCREENSHOTS, if that is set."""
    verzeichnis = os.environ.get("ZELLORIN_SCREENSHOTS")
    if not verzeichnis:
        return
    os.makedirs(verzeichnis, exist_ok=True)
    with open(os.path.join(verzeichnis, name + ".png"), "wb") as datei:
        datei.write(bild.als_png())


# --------------------------------------------------------------------------- the cells

LEER, KREUZ, LACHEN, WEINEN = ".", "x", "L", "W"


def ist_blau(r, g, b):  # the cross, about RGB 0, 49, 181
    return r < 60 and 20 < g < 100 and b > 140


def ist_gelb(r, g, b):  # the faces, about RGB 255, 247, 0
    return r > 220 and g > 210 and b < 80


def ist_rot(r, g, b):  # the smiling mouth
    return r > 170 and g < 60 and b < 60


def zellsymbol(bild, x0, y0):
    """Classifies the 75 × 75 button whose top left corner is at x0, y0 of the picture."""
    if bild.zaehle(x0, y0, 75, 75, ist_blau) > 100:
        return KREUZ
    if bild.zaehle(x0, y0, 75, 75, ist_gelb) > 300:
        return LACHEN if bild.zaehle(x0, y0, 75, 75, ist_rot) > 15 else WEINEN
    return LEER


# --------------------------------------------------------------------------- settings file


def lies_ini(pfad):
    """An independent reader: [(section, [(key, value) or (None, raw line)])], Windows-1252."""
    with open(pfad, "rb") as datei:
        roh = datei.read()
    abschnitte = [(None, [])]
    for zeile in roh.decode("cp1252", errors="replace").split("\r\n"):
        stripped = zeile.strip()
        if stripped.startswith("[") and "]" in stripped:
            abschnitte.append((stripped[1:stripped.index("]")], []))
        elif "=" in zeile:
            schluessel, wert = zeile.split("=", 1)
            abschnitte[-1][1].append((schluessel.strip(), wert.strip()))
        else:
            abschnitte[-1][1].append((None, zeile))
    return abschnitte


def ini_wert(abschnitte, abschnitt, schluessel):
    for name, eintraege in abschnitte:
        if name is not None and name.lower() == abschnitt.lower():
            for k, v in eintraege:
                if k is not None and k.lower() == schluessel.lower():
                    return v
    return None


def ini_schluessel(abschnitte, abschnitt):
    for name, eintraege in abschnitte:
        if name is not None and name.lower() == abschnitt.lower():
            return [k for k, _ in eintraege if k is not None]
    return None


# --------------------------------------------------------------------------- the program


class Zellorin:
    """One run of the real program, copied alone into its own folder."""

    def __init__(self, display, ordner, programm_pfad):
        self.display = display
        self.ordner = ordner
        if os.geteuid() == 0:
            # Root keeps no Zellorin.ini in a folder it owns that players cannot write (that is
            # a system-wide install): as root the copy's folder is open to all, as /tmp is.
            os.chmod(ordner, 0o1777)
        self.programm = os.path.join(ordner, "zellorin")
        if not os.path.exists(self.programm):
            shutil.copy2(programm_pfad, self.programm)
        self.ini = os.path.join(ordner, "Zellorin.ini")
        self.prozess = None
        self.fenster = None
        self.protokoll = open(os.path.join(ordner, "ausgabe.txt"), "ab")

    def starte(self, arbeitsordner="/", **umgebung):
        """Starts the program; `umgebung` adds to its environment (e.g. a platform theme) or
        replaces the German regional settings (LC_ALL)."""
        env = self.display.umgebung(**{"QT_QPA_PLATFORM": "xcb", "LANG": "de_DE.UTF-8",
                                       "LC_ALL": "de_DE.UTF-8", "LANGUAGE": "de",
                                       "HOME": self.ordner, **umgebung})
        env.pop("QT_SCALE_FACTOR", None)
        self.prozess = subprocess.Popen([self.programm], cwd=arbeitsordner, env=env,
                                        stdout=self.protokoll, stderr=self.protokoll)
        self.fenster = self.display.warte_auf_fenster("^Zellorin", pid=self.prozess.pid, zeit=20)
        warte_bis(lambda: self.display.ist_sichtbar(self.fenster), was="Hauptfenster sichtbar")
        # Let the first paint happen before anyone looks at the window.
        time.sleep(0.3)
        return self

    def laeuft(self):
        return self.prozess is not None and self.prozess.poll() is None

    def beende_hart(self):
        """Only for cleaning up: kills the program this object started."""
        if self.laeuft():
            self.prozess.kill()
            self.prozess.wait()
        self.protokoll.close()

    def ausgabe(self):
        with open(os.path.join(self.ordner, "ausgabe.txt"), "rb") as datei:
            return datei.read().decode(errors="replace")

    # What the player sees ---------------------------------------------------------------

    def titel(self):
        return self.display.titel(self.fenster)

    def warte_auf_titel(self, erwartet, zeit=5.0):
        warte_bis(lambda: self.titel() == erwartet, zeit,
                  was=f"Titel {erwartet!r} (zuletzt {self.titel()!r})")

    def geometrie(self):
        return self.display.geometrie(self.fenster)

    def spielfeld_ursprung(self):
        """Screen position and size of the board panel: the client area below the menu bar."""
        x, y, breite, hoehe, _ = self.geometrie()
        return x, y + hoehe - breite, breite

    def zellen(self, n):
        """The symbols of the n × n visible cells as rows of text, e.g. "x.x/.x./x.x"."""
        bild = self.display.bildschirmfoto(self.fenster)
        oben = bild.hoehe - bild.breite
        zeilen = []
        for y in range(1, n + 1):
            zeilen.append("".join(
                zellsymbol(bild, 5 + 80 * (x - 1), oben + 5 + 80 * (y - 1))
                for x in range(1, n + 1)))
        return "/".join(zeilen)

    def foto(self, name, darueber=False):
        """With darueber, as the screen shows the window, with the program's other windows on
        it (a tooltip) whole."""
        dazu = ()
        if darueber and os.environ.get("ZELLORIN_SCREENSHOTS"):
            dazu = [f for f in self.display.sichtbare_fenster(pid=self.prozess.pid)
                    if f != self.fenster]
        speichere_bildschirmfoto(self.display.bildschirmfoto(self.fenster, darueber, dazu), name)

    # What the player does ---------------------------------------------------------------

    def klicke_zelle(self, x, y):
        links, oben, _ = self.spielfeld_ursprung()
        self.display.klicke(links + 5 + 80 * (x - 1) + 37, oben + 5 + 80 * (y - 1) + 37)

    def menue(self, menue_taste, eintrag_taste, fenster=None):
        """Alt+<menu letter>, then the item's letter, as a player with the keyboard."""
        self.display.fokus(fenster or self.fenster)
        self.display.tasten(f"alt+{menue_taste}")
        time.sleep(0.15)
        self.display.tasten(eintrag_taste)
        time.sleep(0.15)

    def warte_bis_verarbeitet(self):
        """Waits until the program has handled all input sent so far, instead of sleeping before
        a check that nothing happened: F1 behind that input opens the rules only once the program
        has got to it (and not while another dialog of its own is open); Escape closes them."""
        self.display.fokus(self.fenster)
        self.display.tasten("F1")
        regeln = self.display.warte_auf_fenster("^Spielregeln$", pid=self.prozess.pid)
        self.display.tasten("Escape")
        warte_bis(lambda: not self.display.ist_sichtbar(regeln), 5, was="Spielregeln schließen")

    def beende_ueber_menue(self, zeit=10.0):
        self.menue("s", "p")
        try:
            code = self.prozess.wait(zeit)
        except subprocess.TimeoutExpired:
            raise TestFehler("Programm hat sich nach \"Programm beenden\" nicht beendet")
        pruefe(code == 0, f"Programm endete mit Code {code}:\n{self.ausgabe()}")
        self.protokoll.close()


def beende_bei_sigterm():
    """A timeout (SIGTERM from CTest) still runs the clean-up of the finally blocks."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("abgebrochen (SIGTERM)"))


def fuehre_aus(tests, argv):
    """Command line: <path of zellorin> <test name>. Exit 0 pass, 1 fail, 77 skipped."""
    beende_bei_sigterm()
    if len(argv) != 3 or argv[2] not in tests:
        print(f"Aufruf: {argv[0]} <zellorin> <{'|'.join(tests)}>", file=sys.stderr)
        return 2
    fehlend = fehlende_werkzeuge()
    if fehlend:
        print("übersprungen, es fehlen: " + ", ".join(fehlend))
        return UEBERSPRUNGEN
    programm = os.path.abspath(argv[1])
    if not os.access(programm, os.X_OK):
        print(f"Programm nicht gefunden: {programm}", file=sys.stderr)
        return 1
    ordner = tempfile.mkdtemp(prefix="zellorin-e2e-")
    display = None
    laeufe = []
    try:
        display = XDisplay()

        def neuer_lauf(programmordner=ordner):
            lauf = Zellorin(display, programmordner, programm)
            laeufe.append(lauf)
            return lauf

        start = time.monotonic()
        tests[argv[2]](neuer_lauf, ordner, display)
        print(f"{argv[2]}: bestanden in {time.monotonic() - start:.1f} s")
        return 0
    except Uebersprungen as grund:
        print(f"{argv[2]}: übersprungen: {grund}")
        return UEBERSPRUNGEN
    except TestFehler as fehler:
        print(f"{argv[2]}: FEHLGESCHLAGEN: {fehler}", file=sys.stderr)
        for lauf in laeufe:
            text = lauf.ausgabe() if os.path.exists(os.path.join(ordner, "ausgabe.txt")) else ""
            if text.strip():
                print("Ausgabe des Programms:\n" + text, file=sys.stderr)
                break
        return 1
    finally:
        for lauf in laeufe:
            lauf.beende_hart()
        if display is not None:
            display.stoppe()
        shutil.rmtree(ordner, ignore_errors=True)
