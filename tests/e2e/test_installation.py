# tests/e2e/test_installation.py – install into a fresh home, play once as a normal user, reinstall, uninstall.
#
# Installs the built tree with `cmake --install <build> --prefix <home>/.local` and checks that
# the files laid are the ones CMake's install manifest lists, and that its copy beside the
# program says the same; validates the menu entry and the AppStream file with their tools;
# starts the program through the link on the PATH under Xvfb as an unprivileged player (a user
# made for the test, when run as root), closes it with WM_DELETE_WINDOW so it writes
# Zellorin.ini, and expects that file beside the real executable. Installing again keeps it.
# A second copy in another data folder, sharing the link, is refused while the first copy holds
# highscores, and laid only when asked to. `build.sh uninstall`, run by the player, says so
# when nothing is installed in its data folder, leaves the link of the other copy alone, and
# leaves only Zellorin.ini behind.
# Run: test_installation.py <build folder> <source folder>. Exit 0 pass, 1 fail, 77 skipped.

import ctypes
import os
import pwd
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsitzung import (UEBERSPRUNGEN, TestFehler, X11Verbindung, XDisplay,  # noqa: E402
                      beende_bei_sigterm, fehlende_werkzeuge, ini_wert, lies_ini, pruefe,
                      warte_bis)

KENNUNG = "example.zellorin.Zellorin"
LINK = "bin/zellorin"  # relative to the prefix; the rest is data, relative to the data folder
PROGRAMM = "zellorin/zellorin"
MANIFEST = "zellorin/install_manifest.txt"
INI = "zellorin/Zellorin.ini"
EINTRAG = f"applications/{KENNUNG}.desktop"
METAINFO = f"metainfo/{KENNUNG}.metainfo.xml"


def dateien(wurzel):
    """Every file and link below wurzel, as paths relative to it (folders do not count)."""
    gefunden = set()
    for ordner, unterordner, namen in os.walk(wurzel):
        namen += [u for u in unterordner if os.path.islink(os.path.join(ordner, u))]
        gefunden |= {os.path.relpath(os.path.join(ordner, n), wurzel) for n in namen}
    return gefunden


def fuehre(befehl, scheitert=False, **kwargs):
    """Runs befehl, expecting success (or failure); returns its output."""
    ergebnis = subprocess.run(befehl, capture_output=True, text=True, timeout=120, **kwargs)
    pruefe((ergebnis.returncode != 0) == scheitert,
           f"{' '.join(befehl)} endete mit {ergebnis.returncode}:\n"
           f"{ergebnis.stdout}{ergebnis.stderr}")
    return ergebnis.stdout + ergebnis.stderr


def lies_liste(pfad):
    with open(pfad, encoding="utf-8") as datei:
        return datei.read().splitlines()


def installiere(build, praefix, **umgebung):
    """cmake --install into praefix; checks what it laid against the install manifest."""
    env = {k: v for k, v in os.environ.items() if k not in ("DESTDIR", "ZELLORIN_REPLACE_LINK")}
    ausgabe = fuehre(["cmake", "--install", build, "--prefix", praefix], env=dict(env, **umgebung))
    daten = os.path.join(praefix, "share")
    liste = lies_liste(os.path.join(build, "install_manifest.txt"))
    pruefe(lies_liste(os.path.join(daten, MANIFEST)) == liste,
           "die Liste neben dem Programm weicht von CMakes install_manifest.txt ab")
    # A bin folder that is a link to another one (a second copy sharing the link) is no file.
    gelegt = {os.path.join(praefix, f) for f in dateien(praefix) - {"share/" + INI}
              if not os.path.isdir(os.path.join(praefix, f))} | {os.path.join(praefix, LINK)}
    pruefe(gelegt == set(liste), f"installiert, nicht gelistet: {sorted(gelegt - set(liste))}, "
                                 f"gelistet, nicht da: {sorted(set(liste) - gelegt)}")
    programm = os.path.join(daten, PROGRAMM)
    for pflicht in (programm, os.path.join(praefix, LINK), os.path.join(daten, EINTRAG),
                    os.path.join(daten, METAINFO)):
        pruefe(pflicht in liste, f"{pflicht} nicht installiert")
    pruefe(os.path.realpath(os.path.join(praefix, LINK)) == programm,
           f"{LINK} zeigt auf {os.path.realpath(os.path.join(praefix, LINK))}")
    return programm, ausgabe


def pruefe_eintrag_und_metadaten(daten, programm):
    eintrag = os.path.join(daten, EINTRAG)
    for befehl in (["desktop-file-validate", eintrag],
                   ["appstreamcli", "validate", "--pedantic", "--no-net",
                    os.path.join(daten, METAINFO)]):
        print(f"{' '.join(befehl[:-1])}: {fuehre(befehl).strip() or 'ok'}")
    with open(eintrag, encoding="utf-8") as datei:
        text = datei.read()
    # The menu starts the program by its absolute path, where its Zellorin.ini lives.
    pruefe(f'\nExec="{programm}"\n' in text, f"Exec zeigt nicht auf {programm}:\n{text}")
    symbole = [m for m in (re.search(rf"/icons/hicolor/(\d+)x\1/apps/{KENNUNG}\.png$", f)
                           for f in lies_liste(os.path.join(daten, MANIFEST))) if m]
    pruefe(len(symbole) > 1 and os.path.exists(
        os.path.join(daten, f"icons/hicolor/scalable/apps/{KENNUNG}.svg")), "Symbole fehlen")
    # The small sizes drawn by hand, for menus, title bars and task bars.
    groessen = {int(t.group(1)) for t in symbole}
    pruefe({16, 24, 32} <= groessen, f"Symbole nur in {sorted(groessen)}")
    for treffer in symbole:
        n = int(treffer.group(1))
        with open(treffer.string, "rb") as datei:
            kopf = datei.read(24)
        pruefe(kopf[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", kopf[16:24]) == (n, n),
               f"Symbol {n}x{n} ist kein PNG dieser Größe")
    return re.search(r"^StartupWMClass=(.*)$", text, re.M).group(1)


def schliesse_fenster(display, fenster):
    """Sends WM_DELETE_WINDOW, as a window manager's close button does."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("platz", ctypes.c_long * 24)]

    verbindung = X11Verbindung(display.name)
    try:
        x11 = verbindung.x11
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(XEvent)]
        ereignis = XEvent()
        ereignis.xclient.type = 33  # ClientMessage
        ereignis.xclient.window = fenster
        ereignis.xclient.message_type = x11.XInternAtom(verbindung.display, b"WM_PROTOCOLS", 0)
        ereignis.xclient.format = 32
        ereignis.xclient.data[0] = x11.XInternAtom(verbindung.display, b"WM_DELETE_WINDOW", 0)
        ereignis.xclient.data[1] = 0  # CurrentTime
        pruefe(x11.XSendEvent(verbindung.display, fenster, 0, 0, ctypes.byref(ereignis)),
               "XSendEvent scheiterte")
        x11.XSync(verbindung.display, 0)
    finally:
        verbindung.schliesse()


def spiele_einmal(display, heim, spieler, fensterklasse):
    """Starts `zellorin` from the PATH as the player, checks the window class, closes it."""
    env = display.umgebung(HOME=heim, QT_QPA_PLATFORM="xcb", LANG="de_DE.UTF-8",
                           LC_ALL="de_DE.UTF-8", LANGUAGE="de",
                           PATH=os.path.join(heim, ".local/bin") + ":" + os.environ["PATH"])
    for name in ("XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                 "QT_SCALE_FACTOR", "USER", "LOGNAME"):
        env.pop(name, None)
    befehl = ["zellorin"]
    if spieler is not None:
        befehl = ["setpriv", f"--reuid={spieler.pw_uid}", f"--regid={spieler.pw_gid}",
                  "--clear-groups", "--"] + befehl
    with open(os.path.join(heim, "ausgabe.txt"), "wb") as protokoll:
        prozess = subprocess.Popen(befehl, cwd=heim, env=env, stdout=protokoll,
                                   stderr=subprocess.STDOUT)
    try:
        fenster = display.warte_auf_fenster("^Zellorin", pid=prozess.pid, zeit=20)
        warte_bis(lambda: display.ist_sichtbar(fenster), was="Hauptfenster sichtbar")
        klasse = display.werkzeug("xprop", "-id", str(fenster), "WM_CLASS").stdout.decode()
        print(klasse.strip())
        pruefe(re.search(r'WM_CLASS\(STRING\) = "zellorin", "(.*)"', klasse).group(1) ==
               fensterklasse, f"Fensterklasse passt nicht zu StartupWMClass={fensterklasse}")
        time.sleep(0.3)  # let the start-up finish before closing
        schliesse_fenster(display, fenster)
        try:
            code = prozess.wait(10)
        except subprocess.TimeoutExpired:
            raise TestFehler("Programm hat sich nach WM_DELETE_WINDOW nicht beendet")
        pruefe(code == 0, f"Programm endete mit Code {code}")
    except TestFehler:
        with open(os.path.join(heim, "ausgabe.txt"), "rb") as datei:
            print("Ausgabe des Programms:\n" + datei.read().decode(errors="replace"),
                  file=sys.stderr)
        raise
    finally:
        if prozess.poll() is None:
            prozess.kill()
            prozess.wait()


def gib_an_spieler(heim, spieler):
    if spieler is None:
        return
    for ordner, unterordner, namen in os.walk(heim):
        for name in [ordner] + [os.path.join(ordner, n) for n in unterordner + namen]:
            os.lchown(name, spieler.pw_uid, spieler.pw_gid)


def entferne(heim, spieler, daten=None, scheitert=False):
    """`build.sh uninstall` as the player, with XDG_DATA_HOME=daten when given; its output."""
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = heim
    if daten is not None:
        env["XDG_DATA_HOME"] = daten
    befehl = [os.path.join(heim, "werkzeug", "build.sh"), "uninstall"]
    if spieler is not None:
        befehl = ["setpriv", f"--reuid={spieler.pw_uid}", f"--regid={spieler.pw_gid}",
                  "--clear-groups", "--"] + befehl
    ausgabe = fuehre(befehl, scheitert=scheitert, env=env, cwd=heim)
    print(ausgabe.strip())
    return ausgabe


def bestand(*wurzeln):
    """Every file and link below the folders, with its content or link target."""
    inhalt = {}
    for wurzel in wurzeln:
        for f in dateien(wurzel):
            pfad = os.path.join(wurzel, f)
            if os.path.islink(pfad):
                inhalt[pfad] = "-> " + os.readlink(pfad)
            elif os.path.isfile(pfad):
                with open(pfad, "rb") as datei:
                    inhalt[pfad] = datei.read()
    return inhalt


def test(build, quelle, heim, display, spieler):
    praefix = os.path.join(heim, ".local")
    daten = os.path.join(praefix, "share")
    programm, _ = installiere(build, praefix)
    fensterklasse = pruefe_eintrag_und_metadaten(daten, programm)

    # The player runs build.sh, copied where the player may read it (the source tree may not be).
    os.mkdir(os.path.join(heim, "werkzeug"))
    shutil.copy2(os.path.join(quelle, "build.sh"), os.path.join(heim, "werkzeug"))
    gib_an_spieler(heim, spieler)
    spiele_einmal(display, heim, spieler, fensterklasse)
    ini = os.path.join(daten, INI)
    pruefe(os.path.isfile(ini), f"kein Zellorin.ini neben dem Programm; da sind: "
                                f"{sorted(dateien(heim))}")
    pruefe(not os.path.exists(os.path.join(praefix, "bin", "Zellorin.ini")),
           "Zellorin.ini liegt neben dem Link statt neben dem Programm")
    if spieler is not None:
        pruefe(os.stat(ini).st_uid == spieler.pw_uid, "Zellorin.ini gehört nicht dem Spieler")
    pruefe(ini_wert(lies_ini(ini), "Zellorin", "board") == "3",
           "Zellorin.ini ohne board=3 nach dem ersten Lauf")
    with open(ini, "rb") as datei:
        inhalt = datei.read()

    # Installing again replaces the program (made older here, so it must be copied anew).
    os.utime(programm, (0, 0))
    installiere(build, praefix)
    pruefe(os.stat(programm).st_mtime > 0, "erneute Installation ersetzte das Programm nicht")
    with open(ini, "rb") as datei:
        pruefe(datei.read() == inhalt, "erneute Installation veränderte Zellorin.ini")

    # A second copy with another data folder and the same link (its bin folder is the first's):
    # refused while the link starts the copy with the highscores; laid when asked to.
    zweiter = os.path.join(heim, "zweiter")
    os.makedirs(zweiter)
    os.symlink(os.path.join(praefix, "bin"), os.path.join(zweiter, "bin"))
    vorher = bestand(heim)
    ausgabe = fuehre(["cmake", "--install", build, "--prefix", zweiter], scheitert=True,
                     env={k: v for k, v in os.environ.items() if k != "ZELLORIN_REPLACE_LINK"})
    pruefe("Nothing was installed" in ausgabe and ini in ausgabe and "ZELLORIN_REPLACE_LINK=1"
           in ausgabe, f"die Weigerung sagt nicht, was geschah und wo die Bestenliste liegt:\n"
                       f"{ausgabe}")
    pruefe(bestand(heim) == vorher, "die verweigerte Installation veränderte Dateien")
    zweites_programm, ausgabe = installiere(build, zweiter, ZELLORIN_REPLACE_LINK="1")
    pruefe(ini in ausgabe, f"die Installation nennt die zurückgelassene Bestenliste nicht:\n"
                           f"{ausgabe}")
    gib_an_spieler(heim, spieler)

    # Uninstalling where nothing is installed says so, fails and removes nothing.
    vorher = bestand(heim)
    ausgabe = entferne(heim, spieler, os.path.join(heim, "anderswo"), scheitert=True)
    pruefe("Nothing was removed" in ausgabe and "uninstalled" not in ausgabe,
           "uninstall ohne Installation meldet nicht, dass nichts entfernt wurde")
    pruefe(bestand(heim) == vorher, "uninstall ohne Installation veränderte Dateien")

    # The first copy goes, except its Zellorin.ini; the link, now the second copy's, stays.
    ausgabe = entferne(heim, spieler)
    pruefe(ini in ausgabe, f"build.sh uninstall nennt {ini} nicht")
    link = os.path.join(praefix, LINK)
    pruefe(f"Left alone: {link}" in ausgabe and os.path.realpath(link) == zweites_programm,
           "uninstall nahm den Link der anderen Installation mit")
    uebrig = dateien(praefix) - {LINK}
    pruefe(uebrig == {"share/" + INI}, f"nach uninstall übrig: {sorted(uebrig)}")
    with open(ini, "rb") as datei:
        pruefe(datei.read() == inhalt, "uninstall veränderte Zellorin.ini")

    # The second copy goes with its link.
    entferne(heim, spieler, os.path.join(zweiter, "share"))
    pruefe(not os.path.lexists(link), "der Link blieb nach dem Entfernen seiner Installation")
    pruefe(dateien(os.path.join(zweiter, "share")) == set(),
           f"nach uninstall übrig: {sorted(dateien(os.path.join(zweiter, 'share')))}")


def lege_spieler_an(heim):
    """As root, a player made for this test (no root: root writes anywhere); else the caller."""
    if os.geteuid() != 0:
        return None
    name = f"zellorin-inst{os.getpid()}"
    subprocess.run(["useradd", "--system", "--no-create-home", "--user-group", "--home-dir", heim,
                    "--shell", "/usr/sbin/nologin", name], check=True)
    return pwd.getpwnam(name)


def main(argv):
    beende_bei_sigterm()
    if len(argv) != 3:
        print(f"Aufruf: {argv[0]} <build-ordner> <quellordner>", file=sys.stderr)
        return 2
    werkzeuge = ("desktop-file-validate", "appstreamcli", "setpriv") + (
        ("useradd", "userdel") if os.geteuid() == 0 else ())
    fehlend = fehlende_werkzeuge() + [w for w in werkzeuge if shutil.which(w) is None]
    if fehlend:
        print("übersprungen, es fehlen: " + ", ".join(fehlend))
        return UEBERSPRUNGEN
    # Below /tmp, so that the player can reach the home folder whatever TMPDIR says.
    heim = tempfile.mkdtemp(prefix="zellorin-heim-", dir="/tmp")
    display = spieler = None
    try:
        spieler = lege_spieler_an(heim)
        display = XDisplay()
        start = time.monotonic()
        test(os.path.abspath(argv[1]), os.path.abspath(argv[2]), heim, display, spieler)
        print(f"bestanden in {time.monotonic() - start:.1f} s")
        return 0
    except TestFehler as fehler:
        print(f"FEHLGESCHLAGEN: {fehler}", file=sys.stderr)
        return 1
    finally:
        if display is not None:
            display.stoppe()
        if spieler is not None:
            subprocess.run(["userdel", spieler.pw_name], check=False)
        shutil.rmtree(heim, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
