#!/usr/bin/env bash
# A save of a large journal cut short by SIGKILL, at many points spread over
# the save: afterwards the journal file is always the whole old file or the
# whole new one, never a mix, never empty, and nothing is left in its folder
# that could later take the journal's place.
#
#   journal_save_killed.sh <journal_save_probe>
#
# The probe is the journal window's own Save, driven with scripted dialogs
# (offscreen); it kills itself with SIGKILL the given number of microseconds
# after the save began.
source "$DD_E2E_LIB"

probe="$1"
E2E_TMP="$(mktemp -d /tmp/dd-e2e.XXXXXX)"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen
points=36

# Two versions of a journal of several MB with bold, italic, colour and size
# changes on every line; the versions differ in words and in length.
make_journal() { # file word lines
    perl -e '
        my ($word, $lines) = @ARGV;
        print "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}",
              "{\\colortbl;\\red200\\green0\\blue0;\\red0\\green90\\blue160;}\n";
        for my $n (1 .. $lines) {
            print "{\\b Night $n:} the $word {\\i river} ran {\\cf1 red} under a ",
                  "{\\f1\\fs28 moon} of {\\cf2\\ul glass}, and I walked on it again.\\par\n";
        }
        print "}\n";' "$2" "$3" >"$1"
}
make_journal "$E2E_TMP/old-source.rtf" silver 26000
make_journal "$E2E_TMP/new-source.rtf" golden 29000

work="$E2E_TMP/journals"
mkdir -p "$work" "$E2E_TMP/reference"
target="$work/journal.rtf"

# save <source> <target> [kill after µs]: runs the probe; sets took (µs) when
# the save completed.
took=""
save() {
    local out status=0
    out=$("$probe" "$@" 2>"$E2E_TMP/probe.err") || status=$?
    took=$(sed -n 's/^saved //p' <<<"$out")
    return $status
}

# The two expected files, written by complete saves.
save "$E2E_TMP/old-source.rtf" "$E2E_TMP/reference/old.rtf" || e2e_fail "the old journal was not saved: $(cat "$E2E_TMP/probe.err")"
save "$E2E_TMP/new-source.rtf" "$E2E_TMP/reference/new.rtf" || e2e_fail "the new journal was not saved: $(cat "$E2E_TMP/probe.err")"
old="$E2E_TMP/reference/old.rtf"
new="$E2E_TMP/reference/new.rtf"
cmp -s "$old" "$new" && e2e_fail "the two versions are the same"
head -c 6 "$new" | grep -q '^{\\rtf1' || e2e_fail "the saved journal is not rich text"

# How long a save over the old file takes here (the longest of three).
longest=0
for _ in 1 2 3; do
    cp "$old" "$target"
    save "$E2E_TMP/new-source.rtf" "$target" || e2e_fail "the save failed: $(cat "$E2E_TMP/probe.err")"
    cmp -s "$target" "$new" || e2e_fail "a complete save did not give the new journal"
    if ((took > longest)); then longest=$took; fi
done
[[ -z "$(find "$work" -mindepth 1 ! -name journal.rtf)" ]] || e2e_fail "a complete save left files behind: $(ls -A "$work")"
e2e_log "journal $(stat -c %s "$old") -> $(stat -c %s "$new") bytes; a save takes up to ${longest} µs"

# The kill points: evenly from the start of the save to its end.
outcome_old=0 outcome_new=0 completed=0
for ((i = 0; i < points; i++)); do
    delay=$((longest * i / (points - 1)))
    cp "$old" "$target"
    status=0
    save "$E2E_TMP/new-source.rtf" "$target" "$delay" || status=$?
    if ((status == 0)); then
        completed=$((completed + 1)) # the save ended before the kill
    elif ((status != 128 + 9)); then
        e2e_fail "kill point $delay µs: the probe ended with status $status: $(cat "$E2E_TMP/probe.err")"
    fi
    [[ -s "$target" ]] || e2e_fail "kill point $delay µs: the journal is empty or gone"
    if cmp -s "$target" "$old"; then
        outcome_old=$((outcome_old + 1))
        result=old
    elif cmp -s "$target" "$new"; then
        outcome_new=$((outcome_new + 1))
        result=new
    else
        cp "$target" "${DD_E2E_ARTIFACTS:-$E2E_TMP}/journal-killed-mixed.rtf" 2>/dev/null || true
        e2e_fail "kill point $delay µs: the journal is neither the old file nor the new one ($(stat -c %s "$target") bytes)"
    fi
    ((status == 0)) && result+=" (the save ended before the kill)"
    e2e_log "kill point $((i + 1))/$points at $delay µs: $result"
done

# What a kill may leave: the save's temporary file, when the kill fell
# between naming it and renaming it over the journal. Such a file must not
# be mistaken for the journal: it carries the journal's name and a suffix.
strays=$(find "$work" -mindepth 1 ! -name journal.rtf -printf '%f\n')
while read -r name; do
    [[ -z "$name" ]] && continue
    [[ "$name" =~ ^journal\.rtf\.[A-Za-z0-9]{6}$ ]] || e2e_fail "a kill left a file named '$name' in the journal's folder"
done <<<"$strays"
e2e_log "$points kill points: $outcome_old old, $outcome_new new ($completed saves ended before the kill); files left: $(wc -w <<<"$strays")"
e2e_log "ok"
