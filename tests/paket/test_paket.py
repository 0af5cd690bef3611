#!/usr/bin/env python3
# tests/paket/test_paket.py – the Debian package: built, checked, installed, played by two users, purged.
#
# As root (CI calls it at the end of .ci/run): builds the package with `./build.sh deb` (or takes
# the one given with --paket), runs lintian (no error, no warning), validates the installed menu
# entry and AppStream file, installs it with `apt-get install ./zellorin_*.deb`, then starts
# /usr/games/zellorin under Xvfb as a normal user made for the test: the window opens, the size
# is switched through the menu, the program is quit through the menu, and that user's own
# ~/.config/zellorin/Zellorin.ini (folder private, made at the first save) holds the new size.
# A second user, with an absolute XDG_CONFIG_HOME, starts with the default size and gets a file
# of their own. `apt-get purge zellorin` removes every file the package listed and leaves the
# users' files as they were. The users, the package and the display are removed again, also when
# the test fails. Prints how long each step took.
# Run: test_paket.py [--paket <zellorin_*.deb>]. Exit 0 pass, 1 fail, 77 skipped (with reason).

import argparse
import glob
import os
import pwd
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
QUELLE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(QUELLE, "tests", "e2e"))
from xsitzung import (UEBERSPRUNGEN, TestFehler, XDisplay, Zellorin,  # noqa: E402
                      beende_bei_sigterm, fehlende_werkzeuge, ini_wert, lies_ini, pruefe,
                      warte_bis)

PAKET = "zellorin"
PROGRAMM = "/usr/games/zellorin"
KENNUNG = "example.zellorin.zellorin"
SPIELER = ("zellorin28a", "zellorin28b")  # made and removed by this test
WERKZEUGE = ("apt-get", "dpkg", "dpkg-buildpackage", "lintian", "man", "useradd", "userdel",
             "setpriv", "desktop-file-validate", "appstreamcli")
ZEITEN = []


def fuehre(befehl, zeit=900, **kwargs):
    """Runs befehl, expecting success; returns its output."""
    ergebnis = subprocess.run(befehl, capture_output=True, text=True, timeout=zeit, **kwargs)
    pruefe(ergebnis.returncode == 0, f"{' '.join(befehl)} endete mit {ergebnis.returncode}:\n"
                                     f"{ergebnis.stdout}{ergebnis.stderr}")
    return ergebnis.stdout + ergebnis.stderr


class Schritt:
    """Measures one step; the figures are printed at the end."""

    def __init__(self, name):
        self.name = name

    def __enter__(self):
        print(f"== {self.name}", flush=True)
        self.start = time.monotonic()

    def __exit__(self, *_):
        ZEITEN.append((self.name, time.monotonic() - self.start))


def installiert():
    ergebnis = subprocess.run(["dpkg-query", "-W", "-f", "${Status}", PAKET],
                              capture_output=True, text=True)
    return ergebnis.returncode == 0 and "installed" in ergebnis.stdout.split()


def paketdateien():
    """What dpkg lists for the package, folders apart from files and links."""
    ordner, dateien = set(), set()
    for pfad in fuehre(["dpkg", "-L", PAKET]).splitlines():
        if pfad.startswith("/") and pfad != "/.":
            (ordner if os.path.isdir(pfad) and not os.path.islink(pfad) else dateien).add(pfad)
    return ordner, dateien


class Paketlauf(Zellorin):
    """One run of the installed program as one player; its output goes to protokollordner."""

    def __init__(self, display, spieler, protokollordner, **umgebung):
        self.display = display
        self.spieler = spieler
        self.umgebung = umgebung
        self.ordner = protokollordner
        os.makedirs(protokollordner, exist_ok=True)
        self.programm = PROGRAMM
        self.prozess = None
        self.fenster = None
        self.protokoll = open(os.path.join(protokollordner, "ausgabe.txt"), "ab")

    def starte(self, arbeitsordner=None):
        env = self.display.umgebung(QT_QPA_PLATFORM="xcb", LANG="de_DE.UTF-8",
                                    LC_ALL="de_DE.UTF-8", LANGUAGE="de", HOME=self.spieler.pw_dir,
                                    USER=self.spieler.pw_name, LOGNAME=self.spieler.pw_name)
        for name in [n for n in env if n.startswith("XDG_")] + ["QT_SCALE_FACTOR"]:
            env.pop(name, None)
        env.update(self.umgebung)
        befehl = ["setpriv", f"--reuid={self.spieler.pw_uid}", f"--regid={self.spieler.pw_gid}",
                  "--init-groups", "--", self.programm]
        self.prozess = subprocess.Popen(befehl, cwd=self.spieler.pw_dir, env=env,
                                        stdout=self.protokoll, stderr=self.protokoll)
        self.fenster = self.display.warte_auf_fenster("^Zellorin", pid=self.prozess.pid, zeit=30)
        warte_bis(lambda: self.display.ist_sichtbar(self.fenster), was="Hauptfenster sichtbar")
        time.sleep(0.3)  # let the first paint happen
        return self

    def spielfeld_seite(self):
        return self.geometrie()[2]

    def waehle_groesse(self, n):
        self.menue("o", str(n))
        warte_bis(lambda: self.spielfeld_seite() == 5 + 80 * n, 5, was=f"Fenster für {n}x{n}")


def baue_paket():
    with Schritt("Paket bauen (./build.sh deb)"):
        for alt in glob.glob(os.path.join(QUELLE, "build-deb", "*.deb")):
            os.remove(alt)
        ergebnis = subprocess.run([os.path.join(QUELLE, "build.sh"), "deb"], cwd=QUELLE,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                  timeout=1200)
        pruefe(ergebnis.returncode == 0, f"./build.sh deb scheiterte:\n{ergebnis.stdout[-6000:]}")
    pakete = glob.glob(os.path.join(QUELLE, "build-deb", f"{PAKET}_*.deb"))
    pruefe(len(pakete) == 1, f"build-deb/ hält nicht genau ein {PAKET}_*.deb: {pakete}")
    return pakete[0]


def pruefe_paket(paket):
    name = os.path.basename(paket)
    version = fuehre(["dpkg-deb", "-f", paket, "Version"]).strip()
    arch = fuehre(["dpkg-deb", "-f", paket, "Architecture"]).strip()
    pruefe(name == f"{PAKET}_{version}_{arch}.deb", f"Paketname {name} statt "
                                                   f"{PAKET}_{version}_{arch}.deb")
    with Schritt("lintian"):
        ergebnis = subprocess.run(["lintian", "--fail-on", "error,warning", "--show-overrides",
                                   paket], capture_output=True, text=True, timeout=600)
    print(ergebnis.stdout.strip() or "lintian: keine Meldung")
    pruefe(ergebnis.returncode == 0,
           f"lintian meldet Fehler oder Warnungen:\n{ergebnis.stdout}{ergebnis.stderr}")


def pruefe_handbuch(wurzel="/"):
    """Both manual pages, as man shows them, name the keys S and Z, the options and the pages to
    see also; man reports no formatting problem."""
    for seite, ueberschriften in (("usr/share/man/man6/zellorin.6.gz",
                                   ("OPTIONS", "KEYS", "SEE ALSO")),
                                  ("usr/share/man/de/man6/zellorin.6.gz",
                                   ("OPTIONEN", "TASTEN", "SIEHE AUCH"))):
        seite = os.path.join(wurzel, seite)
        ergebnis = subprocess.run(["man", "--warnings", "-l", seite], capture_output=True,
                                  text=True, env=dict(os.environ, LANG="C.UTF-8", MANWIDTH="80",
                                                      MAN_KEEP_FORMATTING="", PAGER="cat"))
        pruefe(ergebnis.returncode == 0 and not ergebnis.stderr.strip(),
               f"man {seite}: {ergebnis.returncode}, {ergebnis.stderr}")
        zeilen = [z.strip() for z in ergebnis.stdout.splitlines()]
        for ueberschrift in ueberschriften:
            pruefe(ueberschrift in zeilen, f"{seite} hat keinen Abschnitt {ueberschrift}")
        for taste in ("S", "Z"):
            pruefe(any(re.match(rf"{taste}\s{{2,}}\S", z) for z in zeilen),
                   f"{seite} nennt die Taste {taste} nicht")


def pruefe_installation():
    ordner, dateien = paketdateien()
    for pflicht in (PROGRAMM, f"/usr/share/applications/{KENNUNG}.desktop",
                    f"/usr/share/metainfo/{KENNUNG}.metainfo.xml",
                    f"/usr/share/icons/hicolor/scalable/apps/{KENNUNG}.svg",
                    f"/usr/share/icons/hicolor/48x48/apps/{KENNUNG}.png",
                    "/usr/share/man/man6/zellorin.6.gz", "/usr/share/man/de/man6/zellorin.6.gz",
                    f"/usr/share/doc/{PAKET}/copyright"):
        pruefe(pflicht in dateien, f"{pflicht} fehlt im Paket: {sorted(dateien)}")
    pruefe_handbuch()
    modus = os.stat(PROGRAMM).st_mode
    pruefe(stat.S_IMODE(modus) == 0o755 and os.stat(PROGRAMM).st_uid == 0,
           f"{PROGRAMM} hat Modus {oct(modus)}")
    eintrag = f"/usr/share/applications/{KENNUNG}.desktop"
    for befehl in (["desktop-file-validate", eintrag],
                   ["appstreamcli", "validate", "--no-net",
                    f"/usr/share/metainfo/{KENNUNG}.metainfo.xml"]):
        print(f"{' '.join(befehl[:-1])}: {fuehre(befehl).strip() or 'ok'}")
    with open(eintrag, encoding="utf-8") as datei:
        pruefe(f"\nExec={PROGRAMM}\n" in datei.read(), f"Exec= in {eintrag} startet nicht "
                                                       f"{PROGRAMM}")
    return ordner, dateien


def lege_spieler_an(wurzel):
    spieler = []
    for name in SPIELER:
        heim = os.path.join(wurzel, name)
        fuehre(["useradd", "--create-home", "--home-dir", heim, "--user-group",
                "--shell", "/usr/sbin/nologin", name])
        spieler.append(pwd.getpwnam(name))
    return spieler


def entferne_spieler():
    for name in SPIELER:
        try:
            pwd.getpwnam(name)
        except KeyError:
            continue
        subprocess.run(["userdel", name], check=False)


def pruefe_eigene_datei(spieler, konfig, board):
    """The player's own Zellorin.ini in <konfig>/zellorin: theirs, private, with the size."""
    ordner = os.path.join(konfig, "zellorin")
    ini = os.path.join(ordner, "Zellorin.ini")
    pruefe(os.path.isfile(ini), f"keine {ini} nach dem Beenden")
    for pfad in (ordner, ini):
        info = os.stat(pfad)
        pruefe(info.st_uid == spieler.pw_uid, f"{pfad} gehört nicht {spieler.pw_name}")
    pruefe(stat.S_IMODE(os.stat(ordner).st_mode) == 0o700,
           f"{ordner} hat Modus {oct(stat.S_IMODE(os.stat(ordner).st_mode))}, nicht 0700")
    wert = ini_wert(lies_ini(ini), "Zellorin", "board")
    pruefe(wert == str(board), f"{ini}: board={wert}, erwartet {board}")
    with open(ini, "rb") as datei:
        return datei.read()


def spiele(display, spieler, protokoll, groesse_vorher, groesse_nachher, konfig, **umgebung):
    lauf = Paketlauf(display, spieler, protokoll, **umgebung)
    try:
        lauf.starte()
        pruefe(lauf.spielfeld_seite() == 5 + 80 * groesse_vorher,
               f"{spieler.pw_name} beginnt nicht mit {groesse_vorher}x{groesse_vorher}")
        # Deciding where the file lives lays nothing: folder and file come with the first save.
        pruefe(not os.path.exists(os.path.join(konfig, "zellorin")),
               f"{konfig}/zellorin entstand schon beim Start")
        lauf.waehle_groesse(groesse_nachher)
        lauf.beende_ueber_menue()
    except TestFehler:
        print("Ausgabe des Programms:\n" + lauf.ausgabe(), file=sys.stderr)
        raise
    finally:
        lauf.beende_hart()


def ordner_im_paket(paket):
    """The folders the package holds (dpkg-deb --contents), before it is installed."""
    ordner = set()
    for zeile in fuehre(["dpkg-deb", "--contents", paket]).splitlines():
        teile = zeile.split()
        if teile and teile[0].startswith("d"):
            pfad = teile[5].lstrip(".").rstrip("/")
            if pfad:
                ordner.add(pfad)
    return ordner


def test(paket, wurzel, display):
    # Folders that are there before the install are none of the package's business at purge.
    neue_ordner = {p for p in ordner_im_paket(paket) if not os.path.lexists(p)}
    with Schritt("apt-get install"):
        fuehre(["apt-get", "install", "-y", "-q", "--no-install-recommends",
                os.path.abspath(paket)], env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    _, dateien = pruefe_installation()

    with Schritt("zwei Spieler spielen"):
        a, b = lege_spieler_an(wurzel)
        # The first player: no XDG_CONFIG_HOME, so ~/.config/zellorin.
        spiele(display, a, os.path.join(wurzel, "protokoll-a"), 3, 4,
               os.path.join(a.pw_dir, ".config"))
        inhalt_a = pruefe_eigene_datei(a, os.path.join(a.pw_dir, ".config"), 4)
        pruefe(not os.path.lexists("/usr/games/Zellorin.ini"),
               "/usr/games/Zellorin.ini entstand")
        # The second: an absolute XDG_CONFIG_HOME of their own; starts with the default size,
        # not with the first player's 4x4.
        konfig_b = os.path.join(b.pw_dir, "eigene-konfiguration")
        spiele(display, b, os.path.join(wurzel, "protokoll-b"), 3, 5, konfig_b,
               XDG_CONFIG_HOME=konfig_b)
        inhalt_b = pruefe_eigene_datei(b, konfig_b, 5)
        pruefe(not os.path.exists(os.path.join(b.pw_dir, ".config", "zellorin")),
               "der zweite Spieler schrieb trotz XDG_CONFIG_HOME nach ~/.config")
        with open(os.path.join(a.pw_dir, ".config", "zellorin", "Zellorin.ini"), "rb") as datei:
            pruefe(datei.read() == inhalt_a, "der zweite Spieler veränderte die Datei des ersten")

    with Schritt("apt-get purge"):
        fuehre(["apt-get", "purge", "-y", "-q", PAKET],
               env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
    pruefe(not installiert(), f"{PAKET} ist nach purge noch installiert")
    geblieben = sorted(p for p in dateien if os.path.lexists(p))
    pruefe(not geblieben, f"nach purge noch da: {geblieben}")
    # Folders the install made are gone too, unless another package has them now.
    verwaist = sorted(p for p in neue_ordner if os.path.isdir(p) and subprocess.run(
        ["dpkg-query", "-S", p], capture_output=True).returncode != 0)
    pruefe(not verwaist, f"nach purge blieben Ordner, die kein Paket mehr hat: {verwaist}")
    for spieler, pfad, inhalt in (
            (a, os.path.join(a.pw_dir, ".config", "zellorin", "Zellorin.ini"), inhalt_a),
            (b, os.path.join(konfig_b, "zellorin", "Zellorin.ini"), inhalt_b)):
        with open(pfad, "rb") as datei:
            pruefe(datei.read() == inhalt, f"purge veränderte {pfad} von {spieler.pw_name}")
    print(f"nach purge: {len(dateien)} Dateien des Pakets entfernt, die Dateien der Spieler "
          "stehen unverändert")


def main():
    beende_bei_sigterm()
    parser = argparse.ArgumentParser(description="Test des Debian-Pakets (als root)")
    parser.add_argument("--paket", help="ein schon gebautes zellorin_*.deb statt ./build.sh deb")
    argumente = parser.parse_args()
    if os.geteuid() != 0:
        print("übersprungen: installiert ein Paket und legt Benutzer an, braucht root")
        return UEBERSPRUNGEN
    fehlend = fehlende_werkzeuge() + [w for w in WERKZEUGE if shutil.which(w) is None]
    if fehlend:
        print("übersprungen, es fehlen: " + ", ".join(fehlend))
        return UEBERSPRUNGEN
    if installiert():
        print(f"übersprungen: {PAKET} ist auf diesem Rechner schon installiert; der Test "
              "entfernt kein Paket, das er nicht selbst installiert hat")
        return UEBERSPRUNGEN
    # Below /tmp, so that the players can reach their home folders whatever TMPDIR says.
    wurzel = tempfile.mkdtemp(prefix="zellorin28-paket-", dir="/tmp")
    os.chmod(wurzel, 0o755)
    display = None
    start = time.monotonic()
    try:
        entferne_spieler()  # left over by a run that was killed
        paket = argumente.paket or baue_paket()
        pruefe_paket(paket)
        display = XDisplay()
        test(paket, wurzel, display)
        print("bestanden")
        return 0
    except TestFehler as fehler:
        print(f"FEHLGESCHLAGEN: {fehler}", file=sys.stderr)
        return 1
    finally:
        if display is not None:
            display.stoppe()
        if installiert():
            subprocess.run(["apt-get", "purge", "-y", "-q", PAKET], check=False,
                           capture_output=True,
                           env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"))
        entferne_spieler()
        shutil.rmtree(wurzel, ignore_errors=True)
        for name, dauer in ZEITEN:
            print(f"{name}: {dauer:.1f} s")
        print(f"insgesamt: {time.monotonic() - start:.1f} s")


if __name__ == "__main__":
    sys.exit(main())
