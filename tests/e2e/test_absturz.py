# tests/e2e/test_absturz.py – killing the program while it saves never costs a saved result.
#
# Starts the save driver (speichertreiber) again and again, kills it with SIGKILL at a
# random moment (0–30 ms into its save loop), and checks the settings file after every
# kill with its own reader: the file parses, holds exactly the contents of the last save
# the driver reported (or of the one it was just finishing), every rank's name, date and
# moves belong to one result, and a foreign section written before the first run is still
# there, byte for byte. Help files left behind by a kill are counted and shown, not failed.
# Run: test_absturz.py <speichertreiber> [runs] [seed] [--an-ort]; the seed is printed.
#
# With --an-ort (as root) the file lies in a folder only root may write, writable for all, and
# the driver runs as a user of its own (made for the run and removed after it), so every save
# writes the file in place. There a kill can tear the file; the tears are counted and reported
# (the file is then set back to its start), not failed: this measures the rate.

import datetime
import glob
import os
import pwd
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsitzung import TestFehler, beende_bei_sigterm, lies_ini, pruefe  # noqa: E402

FREMD = "[Fremd]\r\n; bleibt stehen\r\nSchlüssel=Wert äöüß €\r\n".encode("cp1252")
BASIS = datetime.datetime(2024, 1, 1)


def ergebnis(i):
    """Result number i as the driver stores it: name, date text, moves."""
    zeit = BASIS + datetime.timedelta(seconds=i)
    return f"Spieler Ö {i}", zeit.strftime("%d.%m.%y %H:%M:%S"), str(i)


def erwartet(j):
    """The file's contents after step j: {section: {key: value}}, keys in lower case."""
    inhalt = {"fremd": {"schlüssel": "Wert äöüß €"}}
    if j >= 1:
        inhalt["zellorin"] = {}
    einstellung = j if j % 2 == 0 else j - 1
    if einstellung >= 2:
        k = einstellung // 2
        inhalt["zellorin"]["board"] = str(3 + k % 3)
        inhalt["zellorin"]["showmoves"] = "1" if k % 2 == 1 else "0"
    bestenliste = j if j % 2 == 1 else j - 1
    if bestenliste >= 1:
        h = (bestenliste + 1) // 2
        for i in range(max(1, h - 8), h + 1):
            platz = (i - 1) % 9
            n, rang = 3 + platz // 3, platz % 3 + 1
            abschnitt = inhalt.setdefault(f"best{n}x{n}", {})
            name, datum, zuege = ergebnis(i)
            abschnitt[f"name{rang}"] = name
            abschnitt[f"date{rang}"] = datum
            abschnitt[f"moves{rang}"] = zuege
    return inhalt


def lies(pfad):
    """The file as {section: {key: value}}; author and homepage are checked and left out."""
    with open(pfad, "rb") as datei:
        roh = datei.read()
    pruefe(roh.startswith(FREMD), f"fremder Abschnitt verändert: {roh[:60]!r}")
    pruefe(roh.endswith(b"\r\n") and b"\n" not in roh.replace(b"\r\n", b""),
           "Zeilenenden nicht durchweg CRLF")
    inhalt = {}
    for abschnitt, eintraege in lies_ini(pfad):
        if abschnitt is None:
            pruefe(all(not z.strip() for _, z in eintraege), "Text vor dem ersten Abschnitt")
            continue
        pruefe(abschnitt.lower() not in inhalt, f"Abschnitt [{abschnitt}] doppelt")
        werte = inhalt.setdefault(abschnitt.lower(), {})
        for schluessel, wert in eintraege:
            if schluessel is None:
                pruefe(not wert.strip() or wert.startswith(";"), f"unlesbare Zeile {wert[:40]!r}")
                continue
            pruefe(schluessel.lower() not in werte, f"Schlüssel {schluessel} doppelt")
            werte[schluessel.lower()] = wert
    zellorin = inhalt.get("zellorin", {})
    for schluessel in ("author", "homepage"):
        if zellorin:
            pruefe(zellorin.pop(schluessel, ""), f"{schluessel} fehlt in [Zellorin]")
    return inhalt


def pruefe_raenge(inhalt):
    """No rank mixes the parts of two results."""
    for abschnitt, werte in inhalt.items():
        if not abschnitt.startswith("best"):
            continue
        for rang in "123":
            teile = [werte.get(f"{art}{rang}") for art in ("name", "date", "moves")]
            if teile == [None] * 3:
                continue
            treffer = re.fullmatch(r"Spieler Ö (\d+)", teile[0] or "")
            pruefe(treffer, f"[{abschnitt}] Rang {rang}: Name {teile[0]!r}")
            pruefe(tuple(teile) == ergebnis(int(treffer.group(1))),
                   f"[{abschnitt}] Rang {rang} mischt Ergebnisse: {teile}")


def main(argv):
    beende_bei_sigterm()
    an_ort = "--an-ort" in argv
    argv = [a for a in argv if a != "--an-ort"]
    if len(argv) < 2:
        print("Aufruf: test_absturz.py <speichertreiber> [Läufe] [Startwert]", file=sys.stderr)
        return 2
    treiber = os.path.abspath(argv[1])
    laeufe = int(argv[2]) if len(argv) > 2 else 200
    startwert = int(argv[3]) if len(argv) > 3 else int(time.time() * 1000) % 1000000007
    print(f"Startwert {startwert}, {laeufe} Abbrüche")
    zufall = random.Random(startwert)

    basis = tempfile.mkdtemp(prefix="zellorin-absturz-")
    ordner = os.path.join(basis, "ordner")
    os.mkdir(ordner)
    ini = os.path.join(ordner, "Zellorin.ini")
    with open(ini, "wb") as datei:
        datei.write(FREMD)
    vorne = []
    spieler = f"zellorin-k{os.getpid()}"
    if an_ort:
        subprocess.run(["useradd", "--no-create-home", "--user-group", "--shell",
                        "/usr/sbin/nologin", spieler], check=True)
        os.chmod(basis, 0o755)
        os.chmod(ordner, 0o755)
        os.chmod(ini, 0o666)
        kopie = os.path.join(basis, "speichertreiber")
        shutil.copy2(treiber, kopie)
        os.chmod(kopie, 0o755)
        treiber = kopie
        # setpriv runs the driver in its own process (runuser would stay between), so the kill
        # hits the driver itself.
        konto = pwd.getpwnam(spieler)
        vorne = ["setpriv", f"--reuid={konto.pw_uid}", f"--regid={konto.pw_gid}",
                 "--clear-groups", "--"]
    zerrissen = 0
    env = dict(os.environ, TZ="UTC", LANG="de_DE.UTF-8")
    bestaetigt = 0          # the last step the driver reported as saved
    unbestaetigt_gesehen = 0  # kills between a commit and its report
    prozess = None
    start = time.monotonic()
    try:
        for lauf in range(1, laeufe + 1):
            prozess = subprocess.Popen(vorne + [treiber, ini, str(bestaetigt + 1)], env=env,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, bufsize=0)
            # Kill it inside its save loop, wherever that is: a loaded machine starts slowly.
            pruefe(prozess.stdout.readline() == b"bereit\n", f"Lauf {lauf}: Treiber startet nicht")
            time.sleep(zufall.uniform(0.0, 0.030))
            prozess.send_signal(signal.SIGKILL)
            ausgabe, fehler = prozess.communicate()
            pruefe(prozess.returncode == -signal.SIGKILL,
                   f"Lauf {lauf}: Treiber endete selbst mit {prozess.returncode}: {fehler!r}")
            prozess = None
            for zeile in ausgabe.decode().splitlines(keepends=True):
                treffer = re.fullmatch(r"gespeichert (\d+)\n", zeile)
                if treffer:
                    schritt = int(treffer.group(1))
                    pruefe(schritt == bestaetigt + 1,
                           f"Lauf {lauf}: Schritt {schritt} außer der Reihe")
                    bestaetigt = schritt
            try:
                inhalt = lies(ini)
                pruefe_raenge(inhalt)
                if inhalt == erwartet(bestaetigt):
                    continue
                pruefe(inhalt == erwartet(bestaetigt + 1),
                       f"Inhalt passt weder zu Schritt {bestaetigt} noch {bestaetigt + 1}:\n"
                       f"{inhalt}\nerwartet {erwartet(bestaetigt)}")
                unbestaetigt_gesehen += 1
            except TestFehler as fehler:
                if not an_ort:
                    raise TestFehler(f"nach Abbruch {lauf} (Startwert {startwert}): {fehler}")
                zerrissen += 1
                print(f"Abbruch {lauf}: zerrissen: {fehler}")
                with open(ini, "wb") as datei:
                    datei.write(FREMD)
                bestaetigt = 0
        reste = [os.path.basename(p) for p in glob.glob(os.path.join(ordner, "*"))
                 if os.path.basename(p) != "Zellorin.ini"]
        pruefe(an_ort or bestaetigt >= laeufe // 4,
               f"nur {bestaetigt} Speicherungen in {laeufe} Läufen: die Abbrüche trafen kaum")
        if an_ort:
            print(f"an Ort geschrieben: {zerrissen} von {laeufe} Abbrüchen hinterließen eine "
                  f"zerrissene Datei")
        print(f"{bestaetigt} Speicherungen bestätigt, {unbestaetigt_gesehen}× zwischen Ersetzen "
              f"und Meldung getroffen, {len(reste)} liegengebliebene Hilfsdateien {reste}, "
              f"{time.monotonic() - start:.1f} s")
        return 0
    except TestFehler as fehler:
        print(f"FEHLGESCHLAGEN: {fehler}", file=sys.stderr)
        return 1
    finally:
        if prozess is not None and prozess.poll() is None:
            prozess.kill()
            prozess.wait()
        shutil.rmtree(basis, ignore_errors=True)
        if an_ort:
            subprocess.run(["userdel", spieler], check=False)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
