#!/bin/sh
# Runs the program with no display at all: it must exit 1 with its one-line message.
output=$("$1" 2>&1)
status=$?
expected="brikon: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session"
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
    echo "exit status $status, output: $output"
    exit 1
fi
