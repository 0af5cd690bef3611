# tests/e2e/mitspieler.py – players who are not root, made for a test and removed after it.
#
# Shared by test_teilen.py and test_mehrspieler.py: the users, a save as one of them, files with
# an owner and bits, and the run of a script's tests as root in a folder of their own.

import grp
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import time

from xsitzung import UEBERSPRUNGEN, TestFehler, Uebersprungen, beende_bei_sigterm


def lege_benutzer_an(namen, gruppe=None):
    """Users without a home, each with a group of its own, and members of `gruppe` (made first)."""
    mitglied = []
    if gruppe:
        subprocess.run(["groupadd", gruppe], check=True)
        mitglied = ["--groups", gruppe]
    for name in namen:
        subprocess.run(["useradd", "--no-create-home", "--user-group", *mitglied,
                        "--shell", "/usr/sbin/nologin", name], check=True)
    return [pwd.getpwnam(name) for name in namen]


def entferne_benutzer(namen, gruppe=None):
    """The users (with their own groups) and `gruppe`, where they exist."""
    for name in namen:
        try:
            pwd.getpwnam(name)
        except KeyError:
            continue
        # A player's process still running (a lock holder) would keep userdel from working.
        subprocess.run(["pkill", "-KILL", "-u", name], check=False)
        subprocess.run(["userdel", name], check=False, capture_output=True)
    if not gruppe:
        return
    try:
        grp.getgrnam(gruppe)
    except KeyError:
        return
    subprocess.run(["groupdel", gruppe], check=False, capture_output=True)


def als(benutzer, *befehl, umask=None, **mehr):
    """A process of `benutzer`; with `umask`, that mask instead of the test's own."""
    if umask is not None:
        befehl = ("sh", "-c", f"umask {umask:03o} && exec \"$0\" \"$@\"", *befehl)
    return subprocess.Popen(["runuser", "-u", benutzer, "--", *befehl],
                            env=dict(os.environ, TZ="UTC", LANG="C.UTF-8"), cwd="/", **mehr)


def speichere(treiber, benutzer, ini, schritt=1, umask=None):
    """One save as this user (odd steps highscores, even ones settings).

    Returns the exit code, stderr and the seconds it took."""
    start = time.monotonic()
    prozess = als(benutzer, treiber, ini, str(schritt), "1", umask=umask,
                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, fehler = prozess.communicate(timeout=60)
    return prozess.returncode, fehler.decode(errors="replace"), time.monotonic() - start


def lege_an(pfad, inhalt, uid, gid, modus):
    """A folder (inhalt None) or a file with these bytes, owner and bits."""
    if inhalt is None:
        os.mkdir(pfad)
    else:
        with open(pfad, "wb") as datei:
            datei.write(inhalt)
    os.chown(pfad, uid, gid)
    os.chmod(pfad, modus)


def fuehre_aus(treiber_quelle, tests, anlegen, entfernen, praefix):
    """Runs each test(treiber, basis, what anlegen() gave) as root, in a new folder with a copy of
    the save driver the players may run; the folder and the users go again, also after a failure.
    Returns the exit code: 0, 1 failed, UEBERSPRUNGEN where it cannot run here."""
    if os.geteuid() != 0 or not shutil.which("runuser") or not shutil.which("useradd"):
        print("übersprungen: braucht root, runuser und useradd, um als Spieler zu speichern")
        return UEBERSPRUNGEN
    beende_bei_sigterm()
    basis = tempfile.mkdtemp(prefix=praefix)
    try:
        wer = anlegen()
        os.chmod(basis, 0o755)
        treiber = os.path.join(basis, "speichertreiber")
        shutil.copy2(treiber_quelle, treiber)
        os.chmod(treiber, 0o755)
        for test in tests:
            test(treiber, basis, wer)
            print(f"{test.__name__}: bestanden")
        return 0
    except Uebersprungen as grund:
        print(f"übersprungen: {grund}")
        return UEBERSPRUNGEN
    except TestFehler as fehler:
        print(f"FEHLGESCHLAGEN: {fehler}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(basis, ignore_errors=True)
        entfernen()
