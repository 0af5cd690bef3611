#!/bin/sh
# Runs a test program only as root (the parts it can set up only there); elsewhere skipped (77).
if [ "$(id -u)" != 0 ]; then
    echo "übersprungen: braucht root (Dateien und Verweise anderer Benutzer)"
    exit 77
fi
exec "$@"
