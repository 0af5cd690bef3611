# tests/e2e/test_teilen.py – one settings file shared by players who are not root.
#
# Runs the save driver (speichertreiber) as two unprivileged users, members of one group, the
# way an administrator sets the game up for several players:
# - a shared folder (root:group 0775) with a shared file (root:group 0664): after the first
#   player's save the file still belongs to the group with its bits, so the second one's save
#   works too;
# - a file writable by all in a folder nobody but root may write (as under /opt): saved in place,
#   same inode, owner and bits;
# - a read-only file in that folder, and a root-owned read-only file in the player's own folder:
#   the save fails and the file stays as it was.
# Needs root (to create the users and set owners) and runuser; without them it is skipped (77).
# Run: test_teilen.py <speichertreiber>.

import grp
import os
import pwd
import shutil
import stat
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsitzung import UEBERSPRUNGEN, TestFehler, ini_wert, lies_ini, pruefe  # noqa: E402

GRUPPE = "zellorin-spiele"
SPIELER = ("zellorin-spieler1", "zellorin-spieler2")
FREMD = "[Fremd]\r\nSchlüssel=Wert äöüß\r\n".encode("cp1252")


def lege_spieler_an():
    """The group and two players, each with a group of their own; kept for later runs."""
    try:
        grp.getgrnam(GRUPPE)
    except KeyError:
        subprocess.run(["groupadd", GRUPPE], check=True)
    for name in SPIELER:
        try:
            pwd.getpwnam(name)
        except KeyError:
            subprocess.run(["useradd", "--no-create-home", "--user-group", "--groups", GRUPPE,
                            "--shell", "/usr/sbin/nologin", name], check=True)
    return grp.getgrnam(GRUPPE).gr_gid


def speichere(treiber, spieler, ini, schritt):
    """One save as this player: odd steps save highscores, even ones the settings."""
    ergebnis = subprocess.run(["runuser", "-u", spieler, "--", treiber, ini, str(schritt), "1"],
                              env=dict(os.environ, TZ="UTC", LANG="C.UTF-8"), cwd="/",
                              capture_output=True, timeout=60)
    return ergebnis.returncode, ergebnis.stderr.decode(errors="replace")


def lege_an(pfad, inhalt, uid, gid, modus):
    if inhalt is None:
        os.mkdir(pfad)
    else:
        with open(pfad, "wb") as datei:
            datei.write(inhalt)
    os.chown(pfad, uid, gid)
    os.chmod(pfad, modus)


def GeteilterOrdner(treiber, basis, gruppe):
    ordner = os.path.join(basis, "geteilt")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, 0, gruppe, 0o775)
    lege_an(ini, FREMD, 0, gruppe, 0o664)
    code, fehler = speichere(treiber, SPIELER[0], ini, 1)
    pruefe(code == 0, f"erster Spieler: {code} {fehler}")
    info = os.stat(ini)
    pruefe(info.st_gid == gruppe and stat.S_IMODE(info.st_mode) == 0o664,
           f"Gruppe {info.st_gid} (erwartet {gruppe}), Rechte {oct(info.st_mode)}")
    code, fehler = speichere(treiber, SPIELER[1], ini, 2)
    pruefe(code == 0, f"zweiter Spieler: {code} {fehler}")
    abschnitte = lies_ini(ini)
    pruefe(ini_wert(abschnitte, "Best3x3", "name1") == "Spieler Ö 1"
           and ini_wert(abschnitte, "Zellorin", "board") == "4", f"Inhalt {abschnitte}")
    pruefe(os.listdir(ordner) == ["Zellorin.ini"], f"im Ordner: {os.listdir(ordner)}")


def SchreibbareDateiImGeschuetztenOrdner(treiber, basis, gruppe):
    ordner = os.path.join(basis, "opt")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, 0, 0, 0o755)
    lege_an(ini, FREMD, 0, 0, 0o666)
    vorher = os.stat(ini)
    code, fehler = speichere(treiber, SPIELER[0], ini, 1)
    pruefe(code == 0, f"Speichern: {code} {fehler}")
    nachher = os.stat(ini)
    pruefe((nachher.st_ino, nachher.st_uid, nachher.st_gid, nachher.st_mode) ==
           (vorher.st_ino, 0, 0, vorher.st_mode), "Datei nicht an ihrem Ort geschrieben")
    with open(ini, "rb") as datei:
        pruefe(datei.read().startswith(FREMD), "fremder Abschnitt verändert")
    pruefe(ini_wert(lies_ini(ini), "Best3x3", "name1") == "Spieler Ö 1", "Eintrag fehlt")


def GeschuetzteDateiBleibt(treiber, basis, gruppe):
    spieler = pwd.getpwnam(SPIELER[0])
    for name, ordner_uid in (("opt-lesen", 0), ("eigen", spieler.pw_uid)):
        ordner = os.path.join(basis, name)
        ini = os.path.join(ordner, "Zellorin.ini")
        lege_an(ordner, None, ordner_uid, 0, 0o755)
        lege_an(ini, FREMD, 0, 0, 0o644)
        code, fehler = speichere(treiber, SPIELER[0], ini, 1)
        pruefe(code == 1 and "kann nicht gespeichert werden" in fehler,
               f"{name}: Speichern endete mit {code} {fehler}")
        with open(ini, "rb") as datei:
            pruefe(datei.read() == FREMD, f"{name}: Datei verändert")
        pruefe(os.listdir(ordner) == ["Zellorin.ini"], f"{name}: im Ordner {os.listdir(ordner)}")


def main(argv):
    if len(argv) != 2:
        print("Aufruf: test_teilen.py <speichertreiber>", file=sys.stderr)
        return 2
    if os.geteuid() != 0 or not shutil.which("runuser") or not shutil.which("useradd"):
        print("übersprungen: braucht root, runuser und useradd, um als Spieler zu speichern")
        return UEBERSPRUNGEN
    gruppe = lege_spieler_an()
    basis = tempfile.mkdtemp(prefix="zellorin-teilen-")
    try:
        os.chmod(basis, 0o755)
        # A copy the players may run, wherever the build lies.
        treiber = os.path.join(basis, "speichertreiber")
        shutil.copy2(argv[1], treiber)
        os.chmod(treiber, 0o755)
        for test in (GeteilterOrdner, SchreibbareDateiImGeschuetztenOrdner,
                     GeschuetzteDateiBleibt):
            test(treiber, basis, gruppe)
            print(f"{test.__name__}: bestanden")
        return 0
    except TestFehler as fehler:
        print(f"FEHLGESCHLAGEN: {fehler}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(basis, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
