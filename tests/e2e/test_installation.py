# tests/e2e/test_installation.py – install into a fresh home, play once as a normal user, reinstall, uninstall.
#
# Installs the built tree with `cmake --install <build> --prefix <home>/.local`, checks every
# file laid and validates the menu entry and the AppStream file with their tools, starts the
# program through the link on the PATH under Xvfb as an unprivileged user (nobody, when run as
# root), closes it with WM_DELETE_WINDOW so it writes Zellorin.ini, and expects that file
# beside the real executable. Installing again keeps it; `build.sh uninstall` leaves only it.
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
SYMBOLGROESSEN = (16, 32, 48, 64, 128, 256)

# Relative to the prefix: everything an install lays, the link included.
PROGRAMM = "share/zellorin/zellorin"
LINK = "bin/zellorin"
EINTRAG = f"share/applications/{KENNUNG}.desktop"
METAINFO = f"share/metainfo/{KENNUNG}.metainfo.xml"
ERWARTET = {PROGRAMM, LINK, EINTRAG, METAINFO,
            f"share/icons/hicolor/scalable/apps/{KENNUNG}.svg"} | {
    f"share/icons/hicolor/{n}x{n}/apps/{KENNUNG}.png" for n in SYMBOLGROESSEN}


def dateien(wurzel):
    """Every file and link below wurzel, as paths relative to it (folders do not count)."""
    gefunden = set()
    for ordner, unterordner, namen in os.walk(wurzel):
        namen += [u for u in unterordner if os.path.islink(os.path.join(ordner, u))]
        gefunden |= {os.path.relpath(os.path.join(ordner, n), wurzel) for n in namen}
    return gefunden


def fuehre(befehl, **kwargs):
    ergebnis = subprocess.run(befehl, capture_output=True, text=True, timeout=120, **kwargs)
    pruefe(ergebnis.returncode == 0,
           f"{' '.join(befehl)} endete mit {ergebnis.returncode}:\n"
           f"{ergebnis.stdout}{ergebnis.stderr}")
    return ergebnis.stdout + ergebnis.stderr


def installiere(build, praefix):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    fuehre(["cmake", "--install", build, "--prefix", praefix], env=env)
    gelegt = dateien(praefix) - {"share/zellorin/Zellorin.ini"}
    pruefe(gelegt == ERWARTET, f"installiert: fehlt {sorted(ERWARTET - gelegt)}, "
                               f"zu viel {sorted(gelegt - ERWARTET)}")
    programm = os.path.join(praefix, PROGRAMM)
    pruefe(os.path.realpath(os.path.join(praefix, LINK)) == programm,
           f"{LINK} zeigt auf {os.path.realpath(os.path.join(praefix, LINK))}")
    return programm


def pruefe_eintrag_und_metadaten(praefix, programm):
    eintrag = os.path.join(praefix, EINTRAG)
    for befehl in (["desktop-file-validate", eintrag],
                   ["appstreamcli", "validate", "--no-net", os.path.join(praefix, METAINFO)]):
        print(f"{' '.join(befehl[:-1])}: {fuehre(befehl).strip() or 'ok'}")
    with open(eintrag, encoding="utf-8") as datei:
        text = datei.read()
    # The menu starts the program by its absolute path, where its Zellorin.ini lives.
    pruefe(f'\nExec="{programm}"\n' in text, f"Exec zeigt nicht auf {programm}:\n{text}")
    for n in SYMBOLGROESSEN:
        with open(os.path.join(praefix, f"share/icons/hicolor/{n}x{n}/apps/{KENNUNG}.png"),
                  "rb") as datei:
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


def test(build, quelle, heim, display):
    # As root, play as nobody: a player is no root, and root would write anywhere.
    spieler = pwd.getpwnam("nobody") if os.geteuid() == 0 else None
    praefix = os.path.join(heim, ".local")
    programm = installiere(build, praefix)
    fensterklasse = pruefe_eintrag_und_metadaten(praefix, programm)

    gib_an_spieler(heim, spieler)
    spiele_einmal(display, heim, spieler, fensterklasse)
    ini = os.path.join(os.path.dirname(programm), "Zellorin.ini")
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

    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env["HOME"] = heim
    ausgabe = fuehre([os.path.join(quelle, "build.sh"), "uninstall"], env=env)
    print(ausgabe.strip())
    pruefe(ini in ausgabe, f"build.sh uninstall nennt {ini} nicht")
    uebrig = dateien(praefix)
    pruefe(uebrig == {"share/zellorin/Zellorin.ini"}, f"nach uninstall übrig: {sorted(uebrig)}")
    with open(ini, "rb") as datei:
        pruefe(datei.read() == inhalt, "uninstall veränderte Zellorin.ini")


def main(argv):
    beende_bei_sigterm()
    if len(argv) != 3:
        print(f"Aufruf: {argv[0]} <build-ordner> <quellordner>", file=sys.stderr)
        return 2
    fehlend = fehlende_werkzeuge() + [w for w in ("desktop-file-validate", "appstreamcli",
                                                  "setpriv") if shutil.which(w) is None]
    if fehlend:
        print("übersprungen, es fehlen: " + ", ".join(fehlend))
        return UEBERSPRUNGEN
    # Below /tmp, so that nobody can reach the home folder whatever TMPDIR says.
    heim = tempfile.mkdtemp(prefix="zellorin-heim-", dir="/tmp")
    display = None
    try:
        display = XDisplay()
        start = time.monotonic()
        test(os.path.abspath(argv[1]), os.path.abspath(argv[2]), heim, display)
        print(f"bestanden in {time.monotonic() - start:.1f} s")
        return 0
    except TestFehler as fehler:
        print(f"FEHLGESCHLAGEN: {fehler}", file=sys.stderr)
        return 1
    finally:
        if display is not None:
            display.stoppe()
        shutil.rmtree(heim, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
