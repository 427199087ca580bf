#!/bin/sh
# Starts the installed program; the practice lives in the user's data folder.
exec /opt/orvane/orvane "$@"
