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
#   the save fails and the file stays as it was;
# - a sticky folder open to all (1777) with one player's file: the other player's save goes in
#   place, as a rename over another's file is refused there;
# - a link named Zellorin.ini that one player put into a sticky folder, aimed at the other
#   player's own file: the other player's save is refused and that file stays;
# - a file writable by all in a protected folder on a full disk: the save fails before the file
#   changes (run on its own; skipped (77) where no small tmpfs can be mounted);
# - two players entering results at the same moment, in a shared folder and in place: none of
#   the best three is lost, and the file stays whole;
# - a group folder (root:group 2775) without a file, players with umask 022: the first player's
#   save makes a file the group may write, so the other player's saves work too.
# Needs root (to create the users and set owners) and runuser; without them it is skipped (77).
# The users and the group it creates are removed again at the end, also after a failure.
# Run: test_teilen.py <speichertreiber> [VollerDatentraegerAnOrt].

import grp
import os
import pwd
import stat
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mitspieler import (als, entferne_benutzer, fuehre_aus, lege_an,  # noqa: E402
                        lege_benutzer_an, speichere)
from xsitzung import Uebersprungen, ini_wert, lies_ini, pruefe  # noqa: E402

# Names of this run only, so that a run beside another one removes nothing of it.
GRUPPE = f"zellorin-g{os.getpid()}"
SPIELER = (f"zellorin-s{os.getpid()}-1", f"zellorin-s{os.getpid()}-2")
FREMD = "[Fremd]\r\nSchlüssel=Wert äöüß\r\n".encode("cp1252")


def GeteilterOrdner(treiber, basis, gruppe):
    ordner = os.path.join(basis, "geteilt")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, 0, gruppe, 0o775)
    lege_an(ini, FREMD, 0, gruppe, 0o664)
    code, fehler, _ = speichere(treiber, SPIELER[0], ini, 1)
    pruefe(code == 0, f"erster Spieler: {code} {fehler}")
    info = os.stat(ini)
    pruefe(info.st_gid == gruppe and stat.S_IMODE(info.st_mode) == 0o664,
           f"Gruppe {info.st_gid} (erwartet {gruppe}), Rechte {oct(info.st_mode)}")
    code, fehler, _ = speichere(treiber, SPIELER[1], ini, 2)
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
    code, fehler, _ = speichere(treiber, SPIELER[0], ini, 1)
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
        code, fehler, _ = speichere(treiber, SPIELER[0], ini, 1)
        pruefe(code == 1 and "kann nicht gespeichert werden" in fehler,
               f"{name}: Speichern endete mit {code} {fehler}")
        with open(ini, "rb") as datei:
            pruefe(datei.read() == FREMD, f"{name}: Datei verändert")
        pruefe(os.listdir(ordner) == ["Zellorin.ini"], f"{name}: im Ordner {os.listdir(ordner)}")


def StickyOrdner(treiber, basis, gruppe):
    ordner = os.path.join(basis, "sticky")
    ini = os.path.join(ordner, "Zellorin.ini")
    besitzer = pwd.getpwnam(SPIELER[0])
    lege_an(ordner, None, 0, 0, 0o1777)
    lege_an(ini, FREMD, besitzer.pw_uid, besitzer.pw_gid, 0o666)
    vorher = os.stat(ini)
    code, fehler, _ = speichere(treiber, SPIELER[1], ini, 1)
    pruefe(code == 0, f"Speichern im Sticky-Ordner: {code} {fehler}")
    nachher = os.stat(ini)
    pruefe((nachher.st_ino, nachher.st_uid, nachher.st_mode) ==
           (vorher.st_ino, besitzer.pw_uid, vorher.st_mode), "Datei nicht an ihrem Ort geschrieben")
    pruefe(ini_wert(lies_ini(ini), "Best3x3", "name1") == "Spieler Ö 1", "Eintrag fehlt")
    pruefe(os.listdir(ordner) == ["Zellorin.ini"], f"im Ordner: {os.listdir(ordner)}")


def FremderVerweisImStickyOrdner(treiber, basis, gruppe):
    opfer_spieler, angreifer = (pwd.getpwnam(name) for name in SPIELER)
    heim = os.path.join(basis, "heim")
    opfer = os.path.join(heim, "profil")
    lege_an(heim, None, opfer_spieler.pw_uid, opfer_spieler.pw_gid, 0o755)
    lege_an(opfer, b"echo eigenes Profil\n", opfer_spieler.pw_uid, opfer_spieler.pw_gid, 0o644)
    ordner = os.path.join(basis, "sticky-verweis")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, 0, 0, 0o1777)
    os.symlink(opfer, ini)
    os.lchown(ini, angreifer.pw_uid, angreifer.pw_gid)
    code, fehler, _ = speichere(treiber, SPIELER[0], ini, 1)
    pruefe(code == 1 and "kann nicht gespeichert werden" in fehler,
           f"Speichern über fremden Verweis endete mit {code} {fehler}")
    with open(opfer, "rb") as datei:
        pruefe(datei.read() == b"echo eigenes Profil\n", "Ziel des fremden Verweises verändert")
    pruefe(os.path.islink(ini) and sorted(os.listdir(heim)) == ["profil"], "Verweis oder Ordner verändert")


def VollerDatentraegerAnOrt(treiber, basis, gruppe):
    ordner = os.path.join(basis, "voll")
    os.mkdir(ordner)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=0755", "tmpfs", ordner],
                      capture_output=True).returncode != 0:
        raise Uebersprungen("kein tmpfs einzuhängen")
    try:
        ini = os.path.join(ordner, "Zellorin.ini")
        # One full page: any growth needs a block the disk no longer has.
        inhalt = FREMD + b"; " + b"x" * (4096 - len(FREMD) - 4) + b"\r\n"
        lege_an(ini, inhalt, 0, 0, 0o666)
        try:
            with open(os.path.join(ordner, "fueller"), "wb", buffering=0) as fueller:
                while True:
                    fueller.write(b"x" * 4096)
        except OSError:
            pass
        code, fehler, _ = speichere(treiber, SPIELER[0], ini, 1)
        pruefe(code == 1 and "kann nicht gespeichert werden" in fehler,
               f"Speichern auf vollen Datenträger endete mit {code} {fehler}")
        with open(ini, "rb") as datei:
            pruefe(datei.read() == inhalt, "Datei auf vollem Datenträger verändert")
    finally:
        subprocess.run(["umount", "-l", ordner], check=False)


def GleichzeitigeSpieler(treiber, basis, gruppe):
    """Both players enter 50 results each at the same time; the best three survive."""
    for name, ordner_modus, datei_modus in (("gleichzeitig-geteilt", 0o775, 0o664),
                                            ("gleichzeitig-an-ort", 0o755, 0o666)):
        ordner = os.path.join(basis, name)
        ini = os.path.join(ordner, "Zellorin.ini")
        lege_an(ordner, None, 0, gruppe, ordner_modus)
        lege_an(ini, FREMD, 0, gruppe, datei_modus)
        prozesse = []
        for i, spieler in enumerate(SPIELER):
            zuege = [str(z) for z in range(200 - i, 100, -2)]
            prozesse.append(als(spieler, treiber, ini, "ergebnis", *zuege,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
        for prozess in prozesse:
            _, fehler = prozess.communicate(timeout=120)
            pruefe(prozess.returncode == 0, f"{name}: {prozess.returncode} {fehler!r}")
        with open(ini, "rb") as datei:
            roh = datei.read()
        pruefe(b"\0" not in roh and roh.startswith(FREMD), f"{name}: Datei beschädigt {roh[:80]!r}")
        abschnitte = lies_ini(ini)
        zuege = [ini_wert(abschnitte, "Best3x3", f"moves{rang}") for rang in "123"]
        pruefe(zuege == ["101", "102", "103"], f"{name}: beste drei {zuege}")


def NeueDateiImGruppenordner(treiber, basis, gruppe):
    ordner = os.path.join(basis, "gruppenordner")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, 0, gruppe, 0o2775)
    for schritt, spieler in ((1, SPIELER[0]), (2, SPIELER[0]), (3, SPIELER[1]), (4, SPIELER[1])):
        code, fehler, _ = speichere(treiber, spieler, ini, schritt, umask=0o022)
        pruefe(code == 0, f"{spieler}, Schritt {schritt}: {code} {fehler}")
        info = os.stat(ini)
        pruefe(info.st_gid == gruppe and stat.S_IMODE(info.st_mode) == 0o664,
               f"Schritt {schritt}: Gruppe {info.st_gid}, Rechte {oct(info.st_mode)}")
    abschnitte = lies_ini(ini)
    pruefe(ini_wert(abschnitte, "Best3x3", "name2") == "Spieler Ö 2"
           and ini_wert(abschnitte, "Zellorin", "board") == "5", f"Inhalt {abschnitte}")
    pruefe(os.listdir(ordner) == ["Zellorin.ini"], f"im Ordner: {os.listdir(ordner)}")


# Run one by one where a test needs more than the others (a mount), so that CTest can show it
# as skipped on its own.
TESTS = (GeteilterOrdner, SchreibbareDateiImGeschuetztenOrdner, GeschuetzteDateiBleibt,
         StickyOrdner, FremderVerweisImStickyOrdner, GleichzeitigeSpieler,
         NeueDateiImGruppenordner)
EINZELN = {VollerDatentraegerAnOrt.__name__: VollerDatentraegerAnOrt}


def lege_spieler_an():
    """Two players, each with a group of their own, both in GRUPPE; its id."""
    lege_benutzer_an(SPIELER, GRUPPE)
    return grp.getgrnam(GRUPPE).gr_gid


def main(argv):
    if len(argv) not in (2, 3) or (len(argv) == 3 and argv[2] not in EINZELN):
        print(f"Aufruf: test_teilen.py <speichertreiber> [{'|'.join(EINZELN)}]", file=sys.stderr)
        return 2
    return fuehre_aus(argv[1], (EINZELN[argv[2]],) if len(argv) == 3 else TESTS, lege_spieler_an,
                      lambda: entferne_benutzer(SPIELER, GRUPPE), "zellorin-teilen-")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
