#!/bin/sh
# Speaks the start countdown ("three", "two", "one", "go") into small mono WAV clips for the level
# intro. Needs espeak-ng and sox (Debian packages of the same names). Run from anywhere; writes
# into content/sounds/.
set -eu
out="$(cd "$(dirname "$0")/../../content/sounds" && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

say() {
    # A brisk, slightly low voice; trimmed, normalised and faded so clips start at once.
    espeak-ng -v en-us -s 150 -p 35 -a 180 -w "$tmp/$1.raw.wav" "$2"
    sox "$tmp/$1.raw.wav" -r 22050 -c 1 -b 16 "$tmp/$1.trim.wav" \
        silence 1 0.01 1% reverse silence 1 0.01 1% reverse norm -1
    sox "$tmp/$1.trim.wav" "$out/$1.wav" fade t 0.005 -0 0.03
}

say count_three "three"
say count_two "two"
say count_one "one"
say count_go "go!"
