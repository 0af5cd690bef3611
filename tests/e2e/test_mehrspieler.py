# tests/e2e/test_mehrspieler.py – players who are not root, and users who are no players.
#
# Runs the save driver (speichertreiber) as unprivileged users:
# - three players enter results at the same moment into a folder they may write but not read
#   (0733), the file belonging to one of them: no result is lost, and no temporary stays behind,
#   also not one a killed save left;
# - another user plants a hard link Zellorin.ini to the player's own file in a folder the player
#   may not write: the save fails, and the player's file stays as it was;
# - the owner gives a friend write access by ACL and sets an extended attribute: after the
#   owner's save and the friend's, owner, group, bits, ACL and attribute are as they were, and
#   both saves worked;
# - a user who may only read the folder and the file holds flock on both: the player's save
#   works without waiting; with a read lock on the file as well, two players' saves at once, and
#   one player's two, wait the second and fail, the file as it was; the lock gone, all four
#   saves go in;
# - a save in place that shortens the file, killed (strace) just before the file is cut: the
#   file holds the new lines and blanks, no tail of the old ones.
# Needs root (to create the users) and runuser; without them it is skipped (77). The users are
# removed again at the end, also after a failure.
# Run: test_mehrspieler.py <speichertreiber> <test name>

import os
import shutil
import stat
import struct
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from mitspieler import (als, entferne_benutzer, fuehre_aus, lege_an,  # noqa: E402
                        lege_benutzer_an, speichere)
from xsitzung import Uebersprungen, ini_wert, lies_ini, pruefe  # noqa: E402

BENUTZER = [f"zellorin24{b}{os.getpid() % 10000}" for b in "abcd"]
FREMD = "[Fremd]\r\nSchlüssel=Wert äöüß\r\n".encode("cp1252")


def DreiSpielerImUnlesbarenOrdner(treiber, basis, nutzer):
    ordner = os.path.join(basis, "unlesbar")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, 0, 0, 0o733)
    lege_an(ini, FREMD, nutzer[0].pw_uid, nutzer[0].pw_gid, 0o666)
    # What a save killed before its rename leaves behind.
    lege_an(os.path.join(ordner, ".Zellorin.ini.zellorin-neu"), b"[halb", nutzer[0].pw_uid,
            nutzer[0].pw_gid, 0o600)
    prozesse = []
    for i, spieler in enumerate(nutzer[:3]):
        zuege = [str(z) for z in range(300 - i, 100, -3)]
        prozesse.append(als(spieler.pw_name, treiber, ini, "ergebnis", *zuege,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
    for prozess in prozesse:
        _, fehler = prozess.communicate(timeout=150)
        pruefe(prozess.returncode == 0, f"Spieler: {prozess.returncode} {fehler!r}")
    with open(ini, "rb") as datei:
        roh = datei.read()
    pruefe(roh.startswith(FREMD), f"Datei beschädigt: {roh[:80]!r}")
    abschnitte = lies_ini(ini)
    zuege = [ini_wert(abschnitte, "Best3x3", f"moves{rang}") for rang in "123"]
    alle = sorted(z for i in range(3) for z in range(300 - i, 100, -3))
    pruefe(zuege == [str(z) for z in alle[:3]], f"beste drei {zuege}, erwartet {alle[:3]}")
    pruefe(sorted(os.listdir(ordner)) == ["Zellorin.ini"], f"im Ordner: {os.listdir(ordner)}")


def HarterVerweisAufFremdeDatei(treiber, basis, nutzer):
    opfer, taeter = nutzer[0], nutzer[3]
    eigene = os.path.join(basis, "bashrc")
    lege_an(eigene, b"# meine Einstellungen\n", opfer.pw_uid, opfer.pw_gid, 0o644)
    ordner = os.path.join(basis, "taeter")
    lege_an(ordner, None, taeter.pw_uid, taeter.pw_gid, 0o755)
    ini = os.path.join(ordner, "Zellorin.ini")
    os.link(eigene, ini)  # as root: a kernel with protected_hardlinks=0 lets the user do it
    code, fehler, _ = speichere(treiber, opfer.pw_name, ini)
    pruefe(code != 0 and "harte Verweise" in fehler, f"Speichern: {code} {fehler}")
    with open(eigene, "rb") as datei:
        pruefe(datei.read() == b"# meine Einstellungen\n", "eigene Datei beschrieben")


def acl(benutzer_uid):
    """system.posix_acl_access: owner rw, one user rw, group r, mask rw, others r."""
    eintraege = [(0x01, 6, 0xFFFFFFFF), (0x02, 6, benutzer_uid), (0x04, 4, 0xFFFFFFFF),
                 (0x10, 6, 0xFFFFFFFF), (0x20, 4, 0xFFFFFFFF)]
    return struct.pack("<I", 2) + b"".join(struct.pack("<HHI", *e) for e in eintraege)


def AclUndAttributeBleiben(treiber, basis, nutzer):
    besitzer, freund = nutzer[0], nutzer[1]
    ordner = os.path.join(basis, "acl")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, besitzer.pw_uid, besitzer.pw_gid, 0o755)
    lege_an(ini, FREMD, besitzer.pw_uid, besitzer.pw_gid, 0o644)
    try:
        os.setxattr(ini, "system.posix_acl_access", acl(freund.pw_uid))
        os.setxattr(ini, "user.zellorin", b"Wert")
    except OSError as fehler:
        raise Uebersprungen(f"das Dateisystem nimmt keine ACL oder Attribute: {fehler}")

    def zustand():
        info = os.stat(ini)
        return (info.st_uid, info.st_gid, stat.S_IMODE(info.st_mode),
                os.getxattr(ini, "system.posix_acl_access"), os.getxattr(ini, "user.zellorin"))

    vorher = zustand()
    for wer, schritt in ((besitzer, 1), (freund, 2), (besitzer, 3), (freund, 4)):
        code, fehler, _ = speichere(treiber, wer.pw_name, ini, schritt)
        pruefe(code == 0, f"{wer.pw_name}, Schritt {schritt}: {code} {fehler}")
        pruefe(zustand() == vorher, f"nach Schritt {schritt}: {zustand()} statt {vorher}")
    pruefe(ini_wert(lies_ini(ini), "Best3x3", "name1") == "Spieler Ö 1", "Eintrag fehlt")


def LeserSperreVerliertKeinErgebnis(treiber, basis, nutzer):
    spieler, bert, leser = nutzer[0], nutzer[1], nutzer[3]
    ordner = os.path.join(basis, "lesbar")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, spieler.pw_uid, spieler.pw_gid, 0o777)
    lege_an(ini, FREMD, spieler.pw_uid, spieler.pw_gid, 0o666)
    os.chmod(ini, 0o646)  # the reader may only read it
    os.chown(ini, spieler.pw_uid, leser.pw_gid)
    python = shutil.which("python3", path="/usr/bin:/bin") or sys.executable
    halter = als(leser.pw_name, python, "-c", f"""
import fcntl, os, sys
ordner = os.open({ordner!r}, os.O_RDONLY)
fcntl.flock(ordner, fcntl.LOCK_EX)
datei = open({ini!r}, "rb")
fcntl.flock(datei, fcntl.LOCK_EX)
print("flock", flush=True)
sys.stdin.readline()
fcntl.lockf(datei, fcntl.LOCK_SH)
print("gesperrt", flush=True)
sys.stdin.read()  # until the test closes it
""", stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def zugleich(wer):
        prozesse = [als(p.pw_name, treiber, ini, "ergebnis", str(zuege),
                        stdout=subprocess.PIPE, stderr=subprocess.PIPE) for p, zuege in wer]
        ergebnisse = []
        for prozess in prozesse:
            ausgabe, fehler = prozess.communicate(timeout=60)
            ergebnisse.append((prozess.returncode, ausgabe.decode(errors="replace"),
                               fehler.decode(errors="replace")))
        return ergebnisse

    try:
        pruefe(halter.stdout.readline() == b"flock\n", "flock nicht genommen")
        code, fehler, dauer = speichere(treiber, spieler.pw_name, ini, 2)
        pruefe(code == 0 and dauer < 0.9, f"mit flock: {code} {fehler} {dauer:.2f} s")
        vorher = open(ini, "rb").read()
        halter.stdin.write(b"weiter\n")
        halter.stdin.flush()
        pruefe(halter.stdout.readline() == b"gesperrt\n", "Lesesperre nicht genommen")
        # Two players, and one player twice: nobody writes, each save says why.
        for wer in (((spieler, 20), (bert, 21)), ((spieler, 22), (spieler, 23))):
            for code, ausgabe, fehler in zugleich(wer):
                pruefe(code == 1 and "zum Lesen gesperrt" in fehler and not ausgabe,
                       f"unter der Lesesperre: {code} {ausgabe!r} {fehler!r}")
        pruefe(open(ini, "rb").read() == vorher, "Datei unter der Lesesperre verändert")
    finally:
        halter.stdin.close()
        halter.wait(10)
    for wer in (((spieler, 20), (bert, 21)), ((spieler, 22), (spieler, 23))):
        for code, ausgabe, fehler in zugleich(wer):
            pruefe(code == 0, f"ohne Sperre: {code} {fehler!r}")
    abschnitte = lies_ini(ini)
    zuege = [ini_wert(abschnitte, "Best3x3", f"moves{rang}") for rang in "123"]
    pruefe(zuege == ["20", "21", "22"], f"beste drei {zuege}")
    pruefe(sorted(os.listdir(ordner)) == ["Zellorin.ini"], f"im Ordner: {os.listdir(ordner)}")


def KillBeimKuerzenAnOrt(treiber, basis, nutzer):
    """Killed in place between writing the shorter text and cutting the file: no old tail."""
    if not shutil.which("strace"):
        raise Uebersprungen("strace fehlt")
    ordner = os.path.join(basis, "opt")
    ini = os.path.join(ordner, "Zellorin.ini")
    lege_an(ordner, None, 0, 0, 0o755)
    alt = (FREMD + b"[Zellorin]\r\nauthor=" + b"lang " * 200 + b"\r\nhomepage=" +
           b"x" * 300 + b"\r\nboard=3\r\n")
    lege_an(ini, alt, 0, 0, 0o666)
    prozess = als(nutzer[0].pw_name, "strace", "-f", "-o", "/dev/null",
                  "-e", "inject=ftruncate:signal=SIGKILL", treiber, ini, "2", "1",
                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    prozess.communicate(timeout=60)
    with open(ini, "rb") as datei:
        roh = datei.read()
    text = roh.rstrip(b" ")
    pruefe(len(roh) == len(alt) and len(text) < len(alt) and b"lang" not in text,
           f"nach dem Kill: {roh!r}")
    abschnitte = lies_ini(ini)
    pruefe(ini_wert(abschnitte, "Zellorin", "board") == "4" and roh.startswith(FREMD),
           f"neuer Inhalt fehlt: {abschnitte}")
    code, fehler, _ = speichere(treiber, nutzer[0].pw_name, ini, 4)
    pruefe(code == 0, f"nächste Speicherung: {code} {fehler}")


TESTS = {f.__name__: f for f in (DreiSpielerImUnlesbarenOrdner, HarterVerweisAufFremdeDatei,
                                 AclUndAttributeBleiben, LeserSperreVerliertKeinErgebnis,
                                 KillBeimKuerzenAnOrt)}


def main(argv):
    if len(argv) != 3 or argv[2] not in TESTS:
        print(f"Aufruf: test_mehrspieler.py <speichertreiber> <{'|'.join(TESTS)}>",
              file=sys.stderr)
        return 2
    return fuehre_aus(argv[1], [TESTS[argv[2]]], lambda: lege_benutzer_an(BENUTZER),
                      lambda: entferne_benutzer(BENUTZER), "zellorin-mehrspieler-")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
