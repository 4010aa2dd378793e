#!/usr/bin/env bash
# Saving the journal where it cannot be saved, with the real program, its
# file dialogs and message boxes: a full folder (a 1 MB tmpfs with less room
# than the journal needs), a read-only folder (a tmpfs remounted read-only)
# and a folder removed while the journal is open; then a cancelled Save As,
# and the close sequence with a failed and a cancelled save.
#
# Each time: a message in plain words that names the file and the cause; the
# old file unchanged byte for byte; no temporary file left; the caption as it
# was; the text still in the journal, which still asks to be saved when it
# closes. At last, with room made, the save on closing succeeds.
#
# The mounts need root: without, the test is skipped (exit 77).
source "$DD_E2E_LIB"

if [[ $EUID != 0 ]]; then
    echo "SKIP: mounting the full and the read-only folders needs root"
    exit 77
fi
e2e_private_mounts "$@"

e2e_init "$1" "$2" vesk.txt
files="$E2E_TMP/files"
full="$E2E_TMP/full"
locked="$E2E_TMP/locked"
gone="$E2E_TMP/gone"
mkdir -p "$files" "$full" "$locked" "$gone"

MOUNTS=()
cleanup() {
    local pid m
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${E2E_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
    for m in "${MOUNTS[@]}"; do
        umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || echo "-- could not unmount $m" >&2
    done
    e2e_cleanup
}
trap cleanup EXIT

if ! mount -t tmpfs -o size=1m,mode=0755 tmpfs "$full" 2>"$E2E_TMP/mount.err"; then
    echo "SKIP: cannot mount a tmpfs here: $(cat "$E2E_TMP/mount.err")"
    exit 77
fi
MOUNTS+=("$full")
mount -t tmpfs -o size=256k tmpfs "$locked" || e2e_fail "cannot mount the second tmpfs"
MOUNTS+=("$locked")

# The old journals: a few dozen bytes each, so any change shows.
printf '{\\rtf1 the old journal in the full folder}' >"$full/old.rtf"
printf '{\\rtf1 the old journal in the read-only folder}' >"$locked/old.rtf"
cp "$full/old.rtf" "$E2E_TMP/full-old.rtf"
cp "$locked/old.rtf" "$E2E_TMP/locked-old.rtf"
mount -o remount,ro "$locked" || e2e_fail "cannot remount the tmpfs read-only"
touch "$locked/probe" 2>/dev/null && e2e_fail "the read-only folder takes new files"

# The journal to save: about 300 KB of rich text. The full folder keeps 64 KB
# free, so the save fails half-way through writing.
perl -e 'print "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n";
         print "{\\b Night $_:} I walked on a {\\i frozen} river under a glass moon.\\par\n" for 1 .. 4000;
         print "}\n"' >"$files/long.rtf"
avail=$(($(stat -f -c '%a * %S' "$full")))
dd if=/dev/zero of="$full/filler" bs=4096 count=$(((avail - 65536) / 4096)) status=none ||
    e2e_fail "cannot fill the tmpfs"
e2e_log "the full folder has $(($(stat -f -c '%a * %S' "$full") / 1024)) KB free"

e2e_start_display
e2e_launch
main=$(e2e_wait_window_size 780 470)
read -r mx my < <(e2e_window_pos "$main")

shown() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | grep -qx "$1"; }
gone_window() { ! shown "$1"; }
named() { # regex: whether a visible window of the program has that name
    local id
    for id in $(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null || true); do
        xdotool getwindowname "$id" 2>/dev/null | grep -Eq -- "$1" && return 0
    done
    return 1
}

cancel_file_dialog() { # title-regex
    local dialog
    dialog=$(e2e_wait_dialog "$1")
    xdotool key Escape
    e2e_wait_for 20 "gone_window $dialog" || e2e_fail "the file dialog did not close on Escape"
}

file_menu() { e2e_menu_key $((jx + 20)) $((jy + 8)) "$1"; } # access key of the item

# The failure message: its text (selected with the mouse, read from the
# primary selection) must name the file and match the cause; Enter closes it.
expect_failure() { # path cause-regex
    local box bx by bw bh text
    box=$(e2e_wait_dialog '^Dream Journal$') # shown, laid out and taking keys
    read -r bx by < <(e2e_window_pos "$box")
    read -r bw bh < <(xdotool getwindowgeometry "$box" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
    printf '' | xclip -selection primary
    # From before the first letter to past the last line.
    xdotool mousemove $((bx + 64)) $((by + 16)) mousedown 1
    xdotool mousemove $((bx + bw / 2)) $((by + bh / 2))
    xdotool mousemove $((bx + bw - 12)) $((by + bh - 50)) mouseup 1
    e2e_wait_for 10 "xclip -selection primary -o 2>/dev/null | grep -Eq 'unchanged|nothing was written'" ||
        e2e_fail "no whole message could be read: $(xclip -selection primary -o 2>/dev/null)"
    text=$(xclip -selection primary -o)
    e2e_log "message: $(tr '\n' ' ' <<<"$text")"
    grep -q 'could not be saved' <<<"$text" || e2e_fail "the message does not say the journal was not saved: $text"
    grep -qF -- "$1" <<<"$text" || e2e_fail "the failure message does not name $1: $text"
    grep -Eqi -- "$2" <<<"$text" || e2e_fail "the failure message does not give the cause /$2/: $text"
    grep -qi 'still here' <<<"$text" || e2e_fail "the failure message does not say the text is kept: $text"
    xdotool key Return
    e2e_wait_for 20 "gone_window $box" || e2e_fail "the failure message did not close"
}

# The whole text of the journal, through the clipboard.
journal_text() {
    e2e_click_focus "$journal" $((jx + 200)) $((jy + 150))
    printf '' | xclip -selection clipboard
    xdotool key ctrl+a ctrl+c
    e2e_wait_for 10 "[[ -n \"\$(e2e_clipboard)\" ]]" || e2e_fail "nothing was copied from the journal"
    e2e_clipboard | md5sum
    xdotool key ctrl+End
}

expect_unchanged() { # what happened
    cmp -s "$full/old.rtf" "$E2E_TMP/full-old.rtf" || e2e_fail "$1: the old journal in the full folder changed"
    cmp -s "$locked/old.rtf" "$E2E_TMP/locked-old.rtf" || e2e_fail "$1: the old journal in the read-only folder changed"
    [[ "$(ls -A "$full" | tr '\n' ' ')" == "filler old.rtf " ]] || e2e_fail "$1: files left in the full folder: $(ls -A "$full")"
    [[ "$(ls -A "$locked" | tr '\n' ' ')" == "old.rtf " ]] || e2e_fail "$1: files left in the read-only folder: $(ls -A "$locked")"
    [[ -z "$(find "$files" -mindepth 1 ! -name long.rtf ! -name dream.rtf)" ]] || e2e_fail "$1: files left: $(ls -A "$files")"
    shown "$journal" || e2e_fail "$1: the journal closed"
    [[ "$(journal_text)" == "$text" ]] || e2e_fail "$1: the journal's text changed"
    e2e_wait_name "^$(sed 's/[.]/\\./g' <<<"$caption")\$" >/dev/null # the caption as it was
}

# The journal, with the long text opened and changed.
xdotool mousemove $((mx + 200)) $((my + 108)) click 1
journal=$(e2e_wait_name '^Untitled - Dream Journal$')
read -r jx jy < <(e2e_window_pos "$journal")
e2e_wait_for 20 "[[ \$(e2e_pixel $((jx + 100)) $((jy + 120))) == '255,255,255' ]]" || e2e_fail "the text box is not drawn"
e2e_click_focus "$journal" $((jx + 200)) $((jy + 150))
xdotool key ctrl+o
e2e_answer_file_dialog '^Open' "$files/long.rtf"
e2e_wait_name "^$files/long\\.rtf - Brevanta - Scrivel 1\\.0\$" >/dev/null
e2e_click_focus "$journal" $((jx + 200)) $((jy + 150))
xdotool key ctrl+Home
xdotool type --delay 10 'Unsaved words. '
caption="$files/long.rtf - Brevanta - Scrivel 1.0"
text=$(journal_text)

# 1. The full folder.
e2e_wait_focus "$journal"
xdotool key ctrl+s
e2e_answer_file_dialog '^Save' "$full/old.rtf" replace
expect_failure "$full/old.rtf" 'drive is full.*the previous file is unchanged'
expect_unchanged "save into the full folder"

# 2. The read-only folder, by Save As.
file_menu a
e2e_answer_file_dialog '^Save' "$locked/old.rtf" replace
expect_failure "$locked/old.rtf" 'read-only drive.*the previous file is unchanged'
expect_unchanged "save into the read-only folder"

# 3. A folder removed while the journal is open: saved there once, then the
# folder goes away and the next save is to the same name.
e2e_wait_focus "$journal"
xdotool key ctrl+s
e2e_answer_file_dialog '^Save' "$gone/dream.rtf"
e2e_wait_for 20 "grep -q 'Unsaved words' '$gone/dream.rtf'" || e2e_fail "the save into $gone failed"
caption="$gone/dream.rtf - Brevanta - Scrivel 1.0"
e2e_wait_name "^$(sed 's/[.]/\\./g' <<<"$caption")\$" >/dev/null
rm -rf "$gone"
e2e_wait_focus "$journal"
xdotool key ctrl+s
e2e_answer_file_dialog '^Save' "$gone/dream.rtf"
expect_failure "$gone/dream.rtf" 'folder .* does not exist.*nothing was written'
[[ ! -e "$gone" ]] || e2e_fail "the removed folder came back"
expect_unchanged "save into the removed folder"

# 4. A cancelled Save As: no message, nothing written, nothing changed.
file_menu a
cancel_file_dialog '^Save'
# The journal has the keyboard again and answers (expect_unchanged copies
# its text): a message would have come first.
e2e_wait_focus "$journal"
expect_unchanged "cancelled Save As"
named '^Dream Journal$' && e2e_fail "a message after a cancelled Save As"

# 5. Closing: Yes, and the save, to a new name in the full folder, fails;
# the journal stays.
file_menu x
e2e_wait_dialog '^Brevanta$' >/dev/null
xdotool key Return # Yes, the default button
e2e_answer_file_dialog '^Save' "$full/new.rtf"
expect_failure "$full/new.rtf" 'drive is full.*nothing was written'
e2e_wait_focus "$journal" # the close was given up
expect_unchanged "failed save on closing"

# 6. Closing again asks again; Yes, and the save dialog is cancelled: the
# journal stays.
file_menu x
e2e_wait_dialog '^Brevanta$' >/dev/null
xdotool key Return
cancel_file_dialog '^Save'
e2e_wait_focus "$journal"
expect_unchanged "cancelled save on closing"
named '^Dream Journal$' && e2e_fail "a message after a cancelled save on closing"

# 7. With room made, closing asks again, saves and closes; the main window
# comes back.
rm "$full/filler"
file_menu x
e2e_wait_dialog '^Brevanta$' >/dev/null
xdotool key Return
e2e_answer_file_dialog '^Save' "$full/old.rtf" replace
e2e_wait_for 20 "gone_window $journal" || e2e_fail "the journal did not close after a good save"
grep -q 'Unsaved words' "$full/old.rtf" || e2e_fail "the journal was not saved over the old file"
grep -q 'Night 4000' "$full/old.rtf" || e2e_fail "the saved journal is not whole"
[[ "$(ls -A "$full")" == "old.rtf" ]] || e2e_fail "files left beside the saved journal: $(ls -A "$full")"
e2e_wait_for 10 "shown $main" || e2e_fail "the main window is not shown after the journal closed"
e2e_log "ok"
