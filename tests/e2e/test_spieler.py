# tests/e2e/test_spieler.py – the real program in a real window, driven by a player from outside.
#
# Each test gets its own folder with a copy of the program (and, where needed, a prepared
# Zellorin.ini in Windows-1252 with CRLF), its own Xvfb display, and checks only what a
# player can see: captions, window geometry, the cell symbols on screen, the settings file
# after a regular exit through the menu. Run: test_spieler.py <zellorin> <test name>.

import collections
import datetime
import os
import re
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsitzung import (KREUZ, LACHEN, LEER, WEINEN, TestFehler, Uebersprungen,  # noqa: E402
                      XDisplay, Zellorin, fuehre_aus,
                      ini_schluessel, ini_wert, lies_ini, pruefe, speichere_bildschirmfoto,
                      warte_bis)

# --------------------------------------------------------------------------- the rules, again
# An independent model of the move rule, to predict what the screen must show.


def als_feld(text):
    return [list(zeile) for zeile in text.split("/")]


def als_text(feld):
    return "/".join("".join(zeile) for zeile in feld)


def nach_zug(text, x, y):
    """The board after a click on the cross at (x, y), before the end-of-game test."""
    feld = als_feld(text)
    n = len(feld)
    pruefe(feld[y - 1][x - 1] == KREUZ, f"Zug auf ({x}, {y}) ist kein Kreuz in {text}")
    for dx, dy in ((0, 0), (-1, 0), (1, 0), (0, -1), (0, 1)):
        xx, yy = x + dx, y + dy
        if 1 <= xx <= n and 1 <= yy <= n:
            feld[yy - 1][xx - 1] = LEER if feld[yy - 1][xx - 1] == KREUZ else KREUZ
    return als_text(feld)


def kreuze(text):
    return text.count(KREUZ)


def ist_gewonnen(text):
    n = text.index("/")
    c = (n + 1) // 2
    feld = als_feld(text)
    if kreuze(text) != n * n - 1:
        return False
    return n == 4 or feld[c - 1][c - 1] == LEER


def wechsel_ansage(von, zu, kreuz_wort, leer_wort, ausser=None):
    """The cells that differ between the boards `von` and `zu` (but `ausser`), as the game names
    them: those that are a cross in `zu` after `kreuz_wort`, the empty ones after `leer_wort`."""
    n = von.index("/")
    von_feld, zu_feld = als_feld(von), als_feld(zu)
    kreuz, leer = [], []
    for yy in range(1, n + 1):
        for xx in range(1, n + 1):
            if (xx, yy) != ausser and von_feld[yy - 1][xx - 1] != zu_feld[yy - 1][xx - 1]:
                (kreuz if zu_feld[yy - 1][xx - 1] == KREUZ else leer).append(
                    f"Zeile {yy}, Spalte {xx}")

    def liste(orte):
        return orte[0] if len(orte) == 1 else ", ".join(orte[:-1]) + " und " + orte[-1]
    text = ""
    if kreuz:
        text += f"{kreuz_wort}: {liste(kreuz)}. "
    if leer:
        text += f"{leer_wort}: {liste(leer)}. "
    return text


def zug_ansage(stand, x, y, zuege=1):
    """What the game says after the move on the cross at (x, y) that does not end the game,
    its `zuege`-th."""
    nach = nach_zug(stand, x, y)
    text = "leer. " + wechsel_ansage(stand, nach, "Jetzt Kreuz", "Jetzt leer", ausser=(x, y))
    anzahl = kreuze(nach)
    return (text + f"{anzahl} {'Kreuz' if anzahl == 1 else 'Kreuze'}, "
            f"{zuege} {'Zug' if zuege == 1 else 'Züge'}.")


def endstand(text):
    """What the board shows after the end-of-game test."""
    if kreuze(text) == 0:
        return text.replace(LEER, WEINEN)
    if ist_gewonnen(text):
        return text.replace(LEER, LACHEN).replace(KREUZ, LACHEN)
    return text


def loesung(start):
    """Shortest list of clicks (x, y) from start to a won board, or None."""
    n = start.index("/")
    vorgaenger = {start: None}
    schlange = collections.deque([start])
    while schlange:
        stand = schlange.popleft()
        if ist_gewonnen(stand):
            weg = []
            while vorgaenger[stand] is not None:
                stand, zug = vorgaenger[stand]
                weg.append(zug)
            return weg[::-1]
        for y in range(1, n + 1):
            for x in range(1, n + 1):
                if als_feld(stand)[y - 1][x - 1] == KREUZ:
                    neu = nach_zug(stand, x, y)
                    if neu not in vorgaenger and kreuze(neu) > 0:
                        vorgaenger[neu] = (stand, (x, y))
                        schlange.append(neu)
    return None


def zuege_titel(anzahl):
    if anzahl <= 0:
        return "Zellorin"
    return f"Zellorin   {anzahl} {'Zug' if anzahl == 1 else 'Züge'}"


# --------------------------------------------------------------------------- shared checks


def pruefe_spielfeld(lauf, n, display):
    """Client n-sized below the menu bar, window centred, only n × n cells in play."""
    x, y, breite, hoehe, sichtbar = lauf.geometrie()
    client = 5 + 80 * n
    pruefe(sichtbar, "Hauptfenster nicht sichtbar")
    pruefe(breite == client, f"Clientbreite {breite}, erwartet {client}")
    menue = hoehe - client
    pruefe(10 <= menue <= 40, f"Fensterhöhe {hoehe}: keine Menüleiste über {client} Pixeln")
    mitte_x = (display.breite - breite) // 2
    mitte_y = (display.hoehe - hoehe) // 2
    pruefe(abs(x - mitte_x) <= 1 and abs(y - mitte_y) <= 1,
           f"Fenster bei {x},{y} ({breite}×{hoehe}), Mitte wäre {mitte_x},{mitte_y}")
    zellen = lauf.zellen(n)
    pruefe(set(zellen) <= {KREUZ, LEER, "/"}, f"Startstellung zeigt Gesichter: {zellen}")
    pruefe(1 <= kreuze(zellen) <= n * n - 2,
           f"Startstellung mit {kreuze(zellen)} Kreuzen: {zellen}")
    return zellen


def spielbarer_zug(stand, tiefe=1):
    """A cross whose click leaves a running game, also for the following tiefe−1 moves."""
    n = stand.index("/")
    for y in range(1, n + 1):
        for x in range(1, n + 1):
            if als_feld(stand)[y - 1][x - 1] != KREUZ:
                continue
            neu = nach_zug(stand, x, y)
            if endstand(neu) != neu:
                continue
            if tiefe == 1 or spielbarer_zug(neu, tiefe - 1):
                return x, y
    return None


def bis_passende_stellung(lies_stand, neues_spiel, bedingung, versuche=30):
    """New games until the start position suits the test; returns the position."""
    for _ in range(versuche):
        stand = lies_stand()
        if bedingung(stand):
            return stand
        neues_spiel()
        time.sleep(0.3)
    raise TestFehler(f"{versuche} neue Spiele ohne passende Startstellung")


def neues_spiel_bis(lauf, n, bedingung):
    def neues_spiel():
        lauf.menue("s", "n")
        lauf.warte_auf_titel("Zellorin")

    return bis_passende_stellung(lambda: lauf.zellen(n), neues_spiel, bedingung)


def ziehe(lauf, stand, x, y, zuege, bild_pruefen=True):
    """Clicks (x, y) and waits until the caption and the board show the predicted result."""
    n = stand.index("/")
    erwartet = endstand(nach_zug(stand, x, y))
    lauf.klicke_zelle(x, y)
    lauf.warte_auf_titel(zuege_titel(zuege))
    if bild_pruefen:
        warte_bis(lambda: lauf.zellen(n) == erwartet, 3,
              was=f"nach Klick auf ({x}, {y}) in {stand}: {erwartet} (sichtbar {lauf.zellen(n)})")
    return erwartet


def zellorin_zeilen(pfad):
    """The raw lines of the settings file; checks the line ends on the way."""
    with open(pfad, "rb") as datei:
        roh = datei.read()
    pruefe(roh.endswith(b"\r\n"), "Einstellungsdatei endet nicht mit CRLF")
    pruefe(b"\n" not in roh.replace(b"\r\n", b""), "Einstellungsdatei hat Zeilenenden ohne CR")
    return roh, roh.split(b"\r\n")[:-1]


def pruefe_zellorin_abschnitt(pfad, board, show_moves):
    """Section [Zellorin] holds author, homepage, board, showMoves in this order."""
    abschnitte = lies_ini(pfad)
    schluessel = ini_schluessel(abschnitte, "Zellorin")
    pruefe(schluessel == ["author", "homepage", "board", "showMoves"],
           f"Schlüssel in [Zellorin]: {schluessel}")
    pruefe(ini_wert(abschnitte, "Zellorin", "author"), "author ist leer")
    pruefe(re.match(r"https?://\S+$", ini_wert(abschnitte, "Zellorin", "homepage")),
           "homepage ist keine Webadresse")
    pruefe(ini_wert(abschnitte, "Zellorin", "board") == str(board),
           f"board={ini_wert(abschnitte, 'Zellorin', 'board')}, erwartet {board}")
    pruefe(ini_wert(abschnitte, "Zellorin", "showMoves") == show_moves,
           f"showMoves={ini_wert(abschnitte, 'Zellorin', 'showMoves')}, erwartet {show_moves}")


def schreibe_ini(ordner, roh):
    with open(os.path.join(ordner, "Zellorin.ini"), "wb") as datei:
        datei.write(roh)


# --------------------------------------------------------------------------- the tests


def StartetMitDreiMalDreiInDerMitte(neuer_lauf, ordner, display):
    lauf = neuer_lauf().starte()
    pruefe(lauf.titel() == "Zellorin", f"Titel beim Start: {lauf.titel()!r}")
    pruefe_spielfeld(lauf, 3, display)
    pruefe(not os.path.exists(lauf.ini), "Einstellungsdatei schon vor dem Beenden geschrieben")
    lauf.beende_ueber_menue()
    roh, zeilen = zellorin_zeilen(lauf.ini)
    pruefe(zeilen[0] == b"[Zellorin]", f"erste Zeile {zeilen[0]!r}")
    pruefe_zellorin_abschnitt(lauf.ini, 3, "1")


def ZugZaehltUndZurueckNimmt(neuer_lauf, ordner, display):
    lauf = neuer_lauf().starte()
    start = neues_spiel_bis(lauf, 3, lambda s: spielbarer_zug(s, 2))

    # A click on an empty cell does nothing.
    leer = [(x, y) for y in range(1, 4) for x in range(1, 4)
            if als_feld(start)[y - 1][x - 1] == LEER]
    if leer:
        lauf.klicke_zelle(*leer[0])
        lauf.warte_bis_verarbeitet()
        pruefe(lauf.titel() == "Zellorin" and lauf.zellen(3) == start,
               f"Klick auf leeres Feld {leer[0]} hat etwas verändert")

    x, y = spielbarer_zug(start, 2)
    eins = ziehe(lauf, start, x, y, 1)
    lauf.menue("s", "z")
    lauf.warte_auf_titel("Zellorin")
    pruefe(lauf.zellen(3) == start, f"Zurück auf 0 Züge zeigt {lauf.zellen(3)}, erwartet {start}")

    eins = ziehe(lauf, start, x, y, 1)
    x2, y2 = spielbarer_zug(eins)
    zwei = ziehe(lauf, eins, x2, y2, 2)
    pruefe(zwei != eins, "zweiter Zug ohne Wirkung")
    lauf.foto("haupt-spiel")

    lauf.menue("s", "z")
    lauf.warte_auf_titel(zuege_titel(1))
    warte_bis(lambda: lauf.zellen(3) == eins, 3, was=f"Zurück zeigt wieder {eins}")
    # Only one step back: the command is now disabled, and the menu stays open.
    lauf.menue("s", "z")
    lauf.display.tasten("Escape", "Escape")
    lauf.warte_bis_verarbeitet()
    pruefe(lauf.titel() == zuege_titel(1) and lauf.zellen(3) == eins,
           f"zweites Zurücknehmen hat etwas verändert: {lauf.titel()!r}, {lauf.zellen(3)}")

    # Showing the count off and on again changes the caption at once.
    lauf.menue("o", "a")
    lauf.warte_auf_titel("Zellorin")
    lauf.menue("o", "a")
    lauf.warte_auf_titel(zuege_titel(1))
    lauf.beende_ueber_menue()
    pruefe_zellorin_abschnitt(lauf.ini, 3, "1")


def GroessenwechselZentriertNeu(neuer_lauf, ordner, display):
    lauf = neuer_lauf().starte()
    start = neues_spiel_bis(lauf, 3, lambda s: spielbarer_zug(s))
    x, y = spielbarer_zug(start)
    eins = ziehe(lauf, start, x, y, 1)

    # The size already chosen: the game goes on.
    lauf.menue("o", "3")
    lauf.warte_bis_verarbeitet()
    pruefe(lauf.titel() == zuege_titel(1) and lauf.zellen(3) == eins,
           "3x3 bei 3x3 hat ein neues Spiel begonnen")

    for taste, n in (("5", 5), ("4", 4), ("3", 3)):
        lauf.menue("o", taste)
        warte_bis(lambda: lauf.geometrie()[2] == 5 + 80 * n, 3, was=f"Fenster für {n}x{n}")
        lauf.warte_auf_titel("Zellorin")
        pruefe_spielfeld(lauf, n, display)
        if n == 5:
            lauf.foto("haupt-5x5")
    lauf.beende_ueber_menue()
    pruefe_zellorin_abschnitt(lauf.ini, 3, "1")


FREMD = "[Fremd]\r\n; ein Kommentar\r\nSchlüssel=Wert äöüß €\r\n".encode("cp1252")


def EinstellungenUeberlebenNeustart(neuer_lauf, ordner, display):
    schreibe_ini(ordner, FREMD)
    lauf = neuer_lauf().starte()
    pruefe_spielfeld(lauf, 3, display)
    lauf.menue("o", "4")
    warte_bis(lambda: lauf.geometrie()[2] == 325, 3, was="Fenster für 4x4")
    lauf.menue("o", "a")
    lauf.beende_ueber_menue()

    roh, zeilen = zellorin_zeilen(lauf.ini)
    pruefe(roh.startswith(FREMD), f"fremder Abschnitt verändert: {roh[:80]!r}")
    pruefe_zellorin_abschnitt(lauf.ini, 4, "0")
    inhalt = [z for z in zeilen if z]
    pruefe(inhalt[-5] == b"[Zellorin]" and [z.split(b"=")[0] for z in inhalt[-4:]] ==
           [b"author", b"homepage", b"board", b"showMoves"],
           f"[Zellorin] nicht am Ende in der richtigen Reihenfolge: {inhalt}")

    # The second run starts with the stored size and without the count in the caption.
    lauf = neuer_lauf().starte()
    start = pruefe_spielfeld(lauf, 4, display)
    start = neues_spiel_bis(lauf, 4, lambda s: spielbarer_zug(s))
    x, y = spielbarer_zug(start)
    lauf.klicke_zelle(x, y)
    erwartet = endstand(nach_zug(start, x, y))
    warte_bis(lambda: lauf.zellen(4) == erwartet, 3, was="Zug auf 4x4")
    pruefe(lauf.titel() == "Zellorin", f"Titel mit ausgeschalteter Anzeige: {lauf.titel()!r}")
    lauf.menue("o", "a")
    lauf.warte_auf_titel(zuege_titel(1))
    lauf.beende_ueber_menue()
    pruefe_zellorin_abschnitt(lauf.ini, 4, "1")
    pruefe(zellorin_zeilen(lauf.ini)[0].startswith(FREMD),
           "fremder Abschnitt beim zweiten Mal verändert")


def GewinnKommtInBestenliste(neuer_lauf, ordner, display):
    lauf = neuer_lauf().starte()
    start = neues_spiel_bis(lauf, 3, lambda s: loesung(s))
    weg = loesung(start)
    print(f"Start {start}, Lösung in {len(weg)} Zügen: {weg}")
    stand = start
    for i, (x, y) in enumerate(weg, 1):
        # The name entry opens over the board after the winning move: look after it closed.
        stand = ziehe(lauf, stand, x, y, i, bild_pruefen=i < len(weg))
    pruefe(stand == "LLL/LLL/LLL", f"Modell hält {stand} nicht für gewonnen")

    eintrag = display.warte_auf_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid)
    ex, ey, ebreite, ehoehe, _ = display.geometrie(eintrag)
    pruefe((ebreite, ehoehe) == (225, 136), f"Namensdialog {ebreite}×{ehoehe}")
    speichere_bildschirmfoto(display.bildschirmfoto(eintrag), "namenseingabe")
    name = "Jörg Müller"
    display.gib_namen_ein(eintrag, name)
    warte_bis(lambda: lauf.zellen(3) == "LLL/LLL/LLL", 3,
              was=f"lachende Gesichter nach dem Gewinn (sichtbar {lauf.zellen(3)})")
    lauf.foto("haupt-gewonnen")
    pruefe(lauf.titel() == zuege_titel(len(weg)), f"Titel nach dem Gewinn: {lauf.titel()!r}")

    # The result is in the file at once, before the program ends.
    roh, zeilen = zellorin_zeilen(lauf.ini)
    abschnitte = lies_ini(lauf.ini)
    pruefe(ini_schluessel(abschnitte, "Best3x3") == ["name1", "date1", "moves1"],
           f"[Best3x3] hält {ini_schluessel(abschnitte, 'Best3x3')}")
    pruefe(b"name1=" + name.encode("cp1252") + b"\r\n" in roh,
           f"Name nicht in Windows-1252 gespeichert: {roh!r}")
    pruefe(ini_wert(abschnitte, "Best3x3", "moves1") == str(len(weg)),
           f"moves1={ini_wert(abschnitte, 'Best3x3', 'moves1')}, erwartet {len(weg)}")
    datum = ini_wert(abschnitte, "Best3x3", "date1")
    heute = {(datetime.date.today() - datetime.timedelta(days=d)).strftime("%d.%m.%y")
             for d in (0, 1)}
    pruefe(re.match(r"\d\d\.\d\d\.\d\d( \d\d:\d\d:\d\d)?$", datum) and datum[:8] in heute,
           f"date1={datum!r}")
    pruefe(ini_wert(abschnitte, "Zellorin", "author"), "author fehlt nach dem Speichern")

    lauf.menue("s", "b")
    liste = display.warte_auf_fenster("^Die Besten der Besten$", pid=lauf.prozess.pid)
    _, _, lbreite, lhoehe, _ = display.geometrie(liste)
    pruefe((lbreite, lhoehe) == (417, 254), f"Bestenliste {lbreite}×{lhoehe}")
    time.sleep(0.3)
    speichere_bildschirmfoto(display.bildschirmfoto(liste), "bestenliste")
    # "Fenster schließen" has the focus.
    display.fokus(liste)
    display.tasten("Return")
    warte_bis(lambda: not display.ist_sichtbar(liste), 5, was="Bestenliste schließt")

    # The winning move undone and played again: the name is asked for again and the result
    # ranked in after the first; written after the list was shown, its time has no seconds,
    # while the first keeps its text.
    lauf.menue("s", "z")
    lauf.warte_auf_titel(zuege_titel(len(weg) - 1))
    lauf.klicke_zelle(*weg[-1])
    eintrag = display.warte_auf_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid)
    display.gib_namen_ein(eintrag, "Anna")
    warte_bis(lambda: ini_wert(lies_ini(lauf.ini), "Best3x3", "name2") == "Anna", 5,
              was=f"zweiter Gewinn auf Rang 2 ({zellorin_zeilen(lauf.ini)[0]!r})")
    abschnitte = lies_ini(lauf.ini)
    print(f"gespeichert: date1={datum!r}, date2={ini_wert(abschnitte, 'Best3x3', 'date2')!r}")
    pruefe(ini_wert(abschnitte, "Best3x3", "date1") == datum,
           f"date1={ini_wert(abschnitte, 'Best3x3', 'date1')!r}, gespeichert war {datum!r}")
    datum2 = ini_wert(abschnitte, "Best3x3", "date2")
    pruefe(re.match(r"\d\d\.\d\d\.\d\d( \d\d:\d\d)?$", datum2) and datum2[:8] in heute,
           f"date2={datum2!r}: nach der Bestenliste ohne Sekunden erwartet")

    lauf.beende_ueber_menue()
    abschnitte = lies_ini(lauf.ini)
    pruefe(ini_wert(abschnitte, "Best3x3", "name1") == name, "Ergebnis nach dem Beenden verloren")
    pruefe_zellorin_abschnitt(lauf.ini, 3, "1")


def BeschaedigteDateiBleibtErhalten(neuer_lauf, ordner, display):
    riesig = b"riesig=" + b"0123456789" * 20000
    kaputt = [
        b"; M\xfcll vorweg",
        b"[Zellorin]",
        b"board=f\xfcnf",
        b"Null=a\x00b\x00\x00c",
        b"[Kaputt ohne Klammer",
        riesig,
        b"=ohne Schl\xfcssel",
        b"[Best5x5]",
        b"moves1=viele",
        b"\x00\x00\x00",
    ]
    schreibe_ini(ordner, b"\r\n".join(kaputt) + b"\r\n")
    lauf = neuer_lauf().starte()
    pruefe(lauf.titel() == "Zellorin", f"Titel: {lauf.titel()!r}")
    start = pruefe_spielfeld(lauf, 3, display)
    start = neues_spiel_bis(lauf, 3, lambda s: spielbarer_zug(s))
    x, y = spielbarer_zug(start)
    ziehe(lauf, start, x, y, 1)
    # A present highscore section enables the list, even with nothing valid in it.
    lauf.menue("s", "b")
    liste = display.warte_auf_fenster("^Die Besten der Besten$", pid=lauf.prozess.pid)
    display.fokus(liste)
    display.tasten("Escape")
    warte_bis(lambda: not display.ist_sichtbar(liste), 5, was="Bestenliste schließt")
    lauf.beende_ueber_menue()

    roh, zeilen = zellorin_zeilen(lauf.ini)
    for zeile in kaputt:
        if zeile != b"board=f\xfcnf":
            pruefe(zeile in zeilen, f"Zeile verloren: {zeile[:40]!r}")
    pruefe(riesig + b"\r\n" in roh, "lange Zeile verändert")
    abschnitte = lies_ini(lauf.ini)
    pruefe(ini_wert(abschnitte, "Zellorin", "board") == "3", "board nicht auf 3 geschrieben")
    pruefe(ini_wert(abschnitte, "Zellorin", "showMoves") == "1", "showMoves nicht geschrieben")


def pfeile(von, nach):
    """The arrow keys that move the keyboard focus from cell von to cell nach."""
    (x0, y0), (x1, y1) = von, nach
    return (["Right"] * (x1 - x0) + ["Left"] * (x0 - x1) +
            ["Down"] * (y1 - y0) + ["Up"] * (y0 - y1))


def SpieltMitDerTastaturAllein(neuer_lauf, ordner, display):
    lauf = neuer_lauf().starte()
    # As a window manager gives a new window the focus; from here on only keys, no mouse.
    display.fokus(lauf.fenster)
    start = bis_passende_stellung(lambda: lauf.zellen(3), lambda: display.tasten("ctrl+n"),
                                  loesung)
    weg = loesung(start)
    print(f"Start {start}, Lösung in {len(weg)} Zügen: {weg}")
    # The focus starts on (1, 1); the arrow keys stop at the edges.
    display.tasten("Left", "Up")
    stand, fokus = start, (1, 1)
    for i, (x, y) in enumerate(weg, 1):
        erwartet = endstand(nach_zug(stand, x, y))
        display.tasten(*pfeile(fokus, (x, y)), "space" if i % 2 else "Return")
        fokus = (x, y)
        lauf.warte_auf_titel(zuege_titel(i))
        if i < len(weg):
            warte_bis(lambda: lauf.zellen(3) == erwartet, 3,
                      was=f"nach Taste auf ({x}, {y}) in {stand}: {erwartet}")
        stand = erwartet
    pruefe(stand == "LLL/LLL/LLL", f"Modell hält {stand} nicht für gewonnen")

    eintrag = display.warte_auf_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid)
    name = "Tastatur Müller"
    # Escape closes it like the close box, and the name counts all the same.
    display.gib_namen_ein(eintrag, name, "Escape")
    # Saved right after the dialog has closed: wait for the file, not for a time.
    warte_bis(lambda: os.path.exists(lauf.ini) and
              ini_wert(lies_ini(lauf.ini), "Best3x3", "name1") == name, 5, was="Name in der Datei")
    pruefe(ini_wert(lies_ini(lauf.ini), "Best3x3", "name1") == name,
           f"name1={ini_wert(lies_ini(lauf.ini), 'Best3x3', 'name1')!r}, erwartet {name!r}")

    # The focus is back on the board without anyone giving it: a shortcut and a move work.
    display.tasten("ctrl+n")
    lauf.warte_auf_titel("Zellorin")
    time.sleep(0.3)
    stand = lauf.zellen(3)
    ziel = spielbarer_zug(stand)
    pruefe(ziel, f"kein spielbarer Zug in {stand}")
    display.tasten(*pfeile(fokus, ziel), "space")
    lauf.warte_auf_titel(zuege_titel(1))
    fokus = ziel

    # The list through the menu's access keys, closed with Escape; then undo by Strg+Z.
    display.tasten("alt+s")
    time.sleep(0.15)
    display.tasten("b")
    liste = display.warte_auf_fenster("^Die Besten der Besten$", pid=lauf.prozess.pid)
    time.sleep(0.3)
    display.fokus(liste)
    display.tasten("Escape")
    warte_bis(lambda: not display.ist_sichtbar(liste), 5, was="Bestenliste schließt")
    display.tasten("ctrl+z")
    lauf.warte_auf_titel("Zellorin")
    warte_bis(lambda: lauf.zellen(3) == stand, 3, was=f"Zug zurück auf {stand}")

    display.tasten("ctrl+q")
    try:
        code = lauf.prozess.wait(10)
    except subprocess.TimeoutExpired:
        raise TestFehler("Strg+Q hat das Programm nicht beendet")
    pruefe(code == 0, f"Programm endete mit Code {code}")
    pruefe(ini_wert(lies_ini(lauf.ini), "Best3x3", "name1") == name, "Ergebnis verloren")
    pruefe_zellorin_abschnitt(lauf.ini, 3, "1")


def HilfeDialogeOeffnen(neuer_lauf, ordner, display):
    lauf = neuer_lauf().starte()
    for taste, titel, groesse, ok, foto in (
            ("r", "^Spielregeln$", (403, 266), (324, 4, 75, 25), "spielregeln"),
            ("b", "^Über Zellorin$", (368, 202), (264, 171, 99, 25), "ueber")):
        lauf.menue("h", taste)
        dialog = display.warte_auf_fenster(titel, pid=lauf.prozess.pid)
        dx, dy, breite, hoehe, _ = display.geometrie(dialog)
        pruefe((breite, hoehe) == groesse, f"{titel}: {breite}×{hoehe}, erwartet {groesse}")
        mitte = ((display.breite - breite) // 2, (display.hoehe - hoehe) // 2)
        pruefe(abs(dx - mitte[0]) <= 1 and abs(dy - mitte[1]) <= 1, f"{titel} nicht mittig")
        time.sleep(0.4)
        speichere_bildschirmfoto(display.bildschirmfoto(dialog), foto)
        # Close it with its "OK" button, as a player would.
        display.klicke(dx + ok[0] + ok[2] // 2, dy + ok[1] + ok[3] // 2)
        warte_bis(lambda: not display.ist_sichtbar(dialog), 5, was=f"{titel} schließt")
    # The main window takes input again.
    start = neues_spiel_bis(lauf, 3, lambda s: spielbarer_zug(s))
    x, y = spielbarer_zug(start)
    ziehe(lauf, start, x, y, 1)
    lauf.beende_ueber_menue()


def OrdnerNameOhneUtf8(neuer_lauf, ordner, display):
    """A folder named in Latin-1, as on an old stick: the file beside the program is read and
    written there, and nothing appears in the folder the program was started from."""
    programmordner = os.path.join(ordner, os.fsdecode(b"Spi\xe9le"))
    arbeitsordner = os.path.join(ordner, "woanders")
    os.mkdir(programmordner)
    os.mkdir(arbeitsordner)
    schreibe_ini(programmordner, FREMD + b"[Zellorin]\r\nauthor=?\r\nhomepage=?\r\nboard=5\r\n"
                 b"showMoves=0\r\n")
    lauf = neuer_lauf(programmordner).starte(arbeitsordner)
    pruefe_spielfeld(lauf, 5, display)
    lauf.menue("o", "4")
    warte_bis(lambda: lauf.geometrie()[2] == 325, 3, was="Fenster für 4x4")
    lauf.beende_ueber_menue()
    pruefe(zellorin_zeilen(lauf.ini)[0].startswith(FREMD), "fremder Abschnitt verändert")
    pruefe_zellorin_abschnitt(lauf.ini, 4, "0")
    pruefe(os.listdir(arbeitsordner) == [], f"im Arbeitsordner: {os.listdir(arbeitsordner)}")


def GewinntNurMitTippUndLeertaste(neuer_lauf, ordner, display):
    """H shows a move of a shortest win, Space plays it: a whole game so, and no highscore."""
    lauf = neuer_lauf().starte()
    display.fokus(lauf.fenster)
    stand = lauf.zellen(3)
    rest = len(loesung(stand))
    print(f"Start {stand}, kürzester Gewinn in {rest} Zügen")
    for i in range(1, rest + 1):
        display.tasten("h")
        if i == 1:
            # The hint's text as a tooltip at the cell, a window of the program's own (before
            # anything else takes the focus, which hides it).
            warte_bis(lambda: len(display.sichtbare_fenster(pid=lauf.prozess.pid)) > 1, 3,
                      was="Tooltip des Tipps")
            lauf.foto("haupt-tipp", darueber=True)
        lauf.warte_bis_verarbeitet()
        # Read until the window has drawn itself again after the rules closed.
        warte_bis(lambda: lauf.zellen(3) == stand, 3,
                  was=f"Tipp spielt nicht: {lauf.zellen(3)} statt {stand}")
        pruefe(lauf.titel() == zuege_titel(i - 1), f"Tipp ändert den Titel: {lauf.titel()!r}")
        display.tasten("space")
        lauf.warte_auf_titel(zuege_titel(i))
        if i < rest:
            # Each hint is a move of a shortest win: one move fewer to go after it.
            warte_bis(lambda: lauf.zellen(3) != stand, 3, was=f"Zug {i} sichtbar")
            neu = lauf.zellen(3)
            pruefe(len(loesung(neu) or []) == rest - i,
                   f"Zug {i} von {stand} nach {neu}: noch {loesung(neu)} statt {rest - i} Züge")
            stand = neu
    warte_bis(lambda: lauf.zellen(3) == "LLL/LLL/LLL", 3, was="gewonnen")

    # A game won with hints asks for no name (which would open before the rules).
    lauf.warte_bis_verarbeitet()
    pruefe(not display.sichtbare_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid),
           "Namenseingabe nach einem Spiel mit Tipp")
    lauf.beende_ueber_menue()
    pruefe(ini_wert(lies_ini(lauf.ini), "Best3x3", "name1") is None, "Eintrag in der Bestenliste")


def SitzungsendeBehaeltEinstellungen(neuer_lauf, ordner, display):
    """SIGTERM, SIGHUP, SIGINT and a display that goes away write the settings as closing does;
    a name typed into the open name entry is saved too."""
    def wechsle_auf_vier(lauf):
        lauf.menue("o", "4")
        warte_bis(lambda: lauf.geometrie()[2] == 325, 3, was="Fenster für 4x4")

    def pruefe_vier(lauf, wie):
        try:
            lauf.prozess.wait(10)
        except subprocess.TimeoutExpired:
            raise TestFehler(f"{wie}: Programm läuft weiter")
        pruefe(ini_wert(lies_ini(lauf.ini), "Zellorin", "board") == "4",
               f"{wie}: board nicht gespeichert: {lies_ini(lauf.ini)}")
        os.remove(lauf.ini)

    for signal_nummer in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        lauf = neuer_lauf().starte()
        wechsle_auf_vier(lauf)
        os.kill(lauf.prozess.pid, signal_nummer)
        pruefe_vier(lauf, signal.Signals(signal_nummer).name)
    # The display server ends under the running program.
    eigenes = XDisplay()
    try:
        lauf = Zellorin(eigenes, ordner, neuer_lauf().programm)
        lauf.starte()
        wechsle_auf_vier(lauf)
    finally:
        eigenes.stoppe()
    pruefe_vier(lauf, "Display beendet")
    lauf.beende_hart()
    # The display goes away while the name entry is open with a name typed: entered and saved.
    eigenes = XDisplay()
    try:
        lauf = Zellorin(eigenes, ordner, neuer_lauf().programm)
        lauf.starte()
        stand = neues_spiel_bis(lauf, 3, lambda s: loesung(s))
        for i, (x, y) in enumerate(loesung(stand), 1):
            stand = ziehe(lauf, stand, x, y, i, bild_pruefen=False)
        eintrag = eigenes.warte_auf_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid)
        eigenes.fokus(eintrag)
        eigenes.tippe("Dora")
        time.sleep(0.3)
    finally:
        eigenes.stoppe()
    try:
        lauf.prozess.wait(10)
    except subprocess.TimeoutExpired:
        raise TestFehler("Display beendet, Namensdialog offen: Programm läuft weiter")
    abschnitte = lies_ini(lauf.ini)
    pruefe(ini_wert(abschnitte, "Best3x3", "name1") == "Dora"
           and ini_wert(abschnitte, "Zellorin", "board") == "3",
           f"Display beendet, Namensdialog offen: {abschnitte}")
    lauf.beende_hart()


def RootSpeichertNichtImSystemordner(neuer_lauf, ordner, display):
    """Root starts a copy in a folder root owns and players cannot write (as /usr/games): the
    settings go to root's own configuration folder, and none beside the program, also where one
    is there already (which players then could not write)."""
    if os.geteuid() != 0:
        raise Uebersprungen("nur als root")
    programmordner = os.path.join(ordner, "games")
    konfig = os.path.join(ordner, "konfig")
    os.mkdir(programmordner)
    for vorher in (None, b"[Zellorin]\r\nboard=5\r\n"):
        if vorher is not None:
            schreibe_ini(programmordner, vorher)
        lauf = neuer_lauf(programmordner)
        os.chmod(programmordner, 0o755)
        lauf.starte(XDG_CONFIG_HOME=konfig)
        pruefe_spielfeld(lauf, 3, display)
        lauf.menue("o", "4")
        warte_bis(lambda: lauf.geometrie()[2] == 325, 3, was="Fenster für 4x4")
        lauf.beende_ueber_menue()
        eigene = os.path.join(konfig, "zellorin", "Zellorin.ini")
        pruefe(ini_wert(lies_ini(eigene), "Zellorin", "board") == "4",
               f"nicht in {eigene} gespeichert")
        if vorher is None:
            pruefe(not os.path.lexists(lauf.ini), "Zellorin.ini neben dem Programm entstand")
        else:
            with open(lauf.ini, "rb") as datei:
                pruefe(datei.read() == vorher, "Zellorin.ini neben dem Programm verändert")
        os.remove(eigene)


def GemischteDateiWieUnterWindows(neuer_lauf, ordner, display):
    """Notepad saved the file as UTF-8, then a Windows program wrote a name in Windows-1252:
    read as Windows reads it, in Windows-1252, and saved in it, every other line as it was."""
    zellorin = b"[Zellorin]\r\nboard=3\r\nshowMoves=1\r\n"
    joerg = b"name%d=J\xf6rg\r\ndate%d=01.02.25\r\nmoves%d=50\r\n"
    mueller = b"name%d=M\xc3\xbcller\r\ndate%d=01.02.25\r\nmoves%d=60\r\n"
    schreibe_ini(ordner, zellorin + b"[Best3x3]\r\n" + joerg % ((1,) * 3) + mueller % ((2,) * 3))
    lauf = neuer_lauf().starte()
    start = neues_spiel_bis(lauf, 3, lambda s: loesung(s))
    weg = loesung(start)
    stand = start
    for i, (x, y) in enumerate(weg, 1):
        stand = ziehe(lauf, stand, x, y, i, bild_pruefen=i < len(weg))
    eintrag = display.warte_auf_fenster("^Eintrag in Bestenliste$", pid=lauf.prozess.pid)
    # Typed in Windows-1252 these bytes are also valid UTF-8: the file must stay Windows-1252.
    display.gib_namen_ein(eintrag, "Heiß–Kalt")
    neu = b"name1=Hei\xdf\x96Kalt\r\n"
    warte_bis(lambda: neu in zellorin_zeilen(lauf.ini)[0], 5,
              was=f"neues Ergebnis gespeichert ({zellorin_zeilen(lauf.ini)[0]!r})")
    pruefe(not display.sichtbare_fenster("^Fehler$", pid=lauf.prozess.pid),
           "Fehlermeldung beim Speichern")
    lauf.beende_ueber_menue()

    roh, zeilen = zellorin_zeilen(lauf.ini)
    pruefe(roh.startswith(zellorin), f"[Zellorin] verändert: {roh[:60]!r}")
    pruefe((joerg % ((2,) * 3)) in roh and (mueller % ((3,) * 3)) in roh,
           f"alte Ergebnisse nicht bytegenau auf Rang 2 und 3: {roh!r}")
    pruefe(neu in roh and b"moves1=%d\r\n" % len(weg) in roh, f"neues Ergebnis fehlt: {roh!r}")
    abschnitte = lies_ini(lauf.ini)
    pruefe(ini_wert(abschnitte, "Zellorin", "showMoves") == "1", "showMoves nicht erhalten")
    pruefe(ini_wert(abschnitte, "Zellorin", "author"), "author fehlt nach dem Beenden")


TESTS = {f.__name__: f for f in (
    StartetMitDreiMalDreiInDerMitte, ZugZaehltUndZurueckNimmt, GroessenwechselZentriertNeu,
    EinstellungenUeberlebenNeustart, GewinnKommtInBestenliste, BeschaedigteDateiBleibtErhalten,
    HilfeDialogeOeffnen, OrdnerNameOhneUtf8, SpieltMitDerTastaturAllein,
    GewinntNurMitTippUndLeertaste, SitzungsendeBehaeltEinstellungen,
    RootSpeichertNichtImSystemordner, GemischteDateiWieUnterWindows)}

if __name__ == "__main__":
    sys.exit(fuehre_aus(TESTS, sys.argv))
