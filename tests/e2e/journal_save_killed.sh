#!/usr/bin/env bash
# A save of a large journal cut short by SIGKILL, at many points spread over
# the save: afterwards the journal file is always the whole old file or the
# whole new one, never a mix, never empty, and nothing is left in its folder
# that could later take the journal's place.
#
#   journal_save_killed.sh <journal_save_probe>
#
# The probe is the journal window's own Save, driven with scripted dialogs
# (offscreen). It times the in-memory part of a save just before saving, and
# kills itself with SIGKILL once the save has run for the given thousandths
# of that time (so the kill points keep their place however busy the machine).
#
# Two rounds: the save as it runs here, with an unnamed temporary file that
# is given a name only once complete; and, where a private mount namespace
# can hide /proc (root), the save as it runs on drives without unnamed files
# (FAT, network folders), with a named temporary file from the start.
source "$DD_E2E_LIB"

probe="$1"
E2E_TMP="$(mktemp -d /tmp/dd-e2e.XXXXXX)"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen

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
make_journal "$E2E_TMP/old-source.rtf" silver 12000
make_journal "$E2E_TMP/new-source.rtf" golden 13500

work="$E2E_TMP/journals"
mkdir -p "$work" "$E2E_TMP/reference"
target="$work/journal.rtf"
old="$E2E_TMP/reference/old.rtf"
new="$E2E_TMP/reference/new.rtf"

# save <source> <target> [kill at ‰]: runs the probe, through $runner; sets
# took and serialized (µs) from what it printed.
runner=()
took="" serialized=""
save() {
    local out status=0
    out=$("${runner[@]}" "$probe" "$@" 2>"$E2E_TMP/probe.err") || status=$?
    took=$(sed -n 's/^saved //p' <<<"$out")
    serialized=$(sed -n 's/^serialized \([0-9]*\).*/\1/p' <<<"$out")
    return $status
}

# The two expected files, written by complete saves.
save "$E2E_TMP/old-source.rtf" "$old" || e2e_fail "the old journal was not saved: $(cat "$E2E_TMP/probe.err")"
save "$E2E_TMP/new-source.rtf" "$new" || e2e_fail "the new journal was not saved: $(cat "$E2E_TMP/probe.err")"
cmp -s "$old" "$new" && e2e_fail "the two versions are the same"
head -c 6 "$new" | grep -q '^{\\rtf1' || e2e_fail "the saved journal is not rich text"

# measure: how long a save over the old file takes, how long its first part,
# in memory, takes, and the one in thousandths of the other (the middle of
# three runs each).
took_here=0 in_memory=0 whole=0
measure() {
    local saves=() parts=() ratios=()
    for _ in 1 2 3; do
        cp "$old" "$target"
        save "$E2E_TMP/new-source.rtf" "$target" || e2e_fail "the save failed: $(cat "$E2E_TMP/probe.err")"
        cmp -s "$target" "$new" || e2e_fail "a complete save did not give the new journal"
        saves+=("$took")
        parts+=("$serialized")
        ratios+=("$((took * 1000 / serialized))")
    done
    middle() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
    took_here=$(middle "${saves[@]}")
    in_memory=$(middle "${parts[@]}")
    whole=$(middle "${ratios[@]}")
    [[ -z "$(find "$work" -mindepth 1 ! -name journal.rtf)" ]] || e2e_fail "a complete save left files behind: $(ls -A "$work")"
    e2e_log "journal $(stat -c %s "$old") -> $(stat -c %s "$new") bytes; a save takes ${took_here} µs, its part in memory ${in_memory} µs: the save is ${whole}‰ of that"
}

# kill_at <round> <points...>: one save killed at each point (‰ of the
# save's in-memory part).
kill_at() {
    local round="$1" delay status result
    shift
    local n_old=0 n_new=0 completed=0 i=0
    for delay in "$@"; do
        i=$((i + 1))
        cp "$old" "$target"
        status=0
        save "$E2E_TMP/new-source.rtf" "$target" "$delay" || status=$?
        if ((status == 0)); then
            completed=$((completed + 1)) # the save ended before the kill
        elif ((status != 128 + 9)); then
            e2e_fail "$round, kill at $delay ‰: the probe ended with status $status: $(cat "$E2E_TMP/probe.err")"
        fi
        [[ -s "$target" ]] || e2e_fail "$round, kill at $delay‰: the journal is empty or gone"
        if cmp -s "$target" "$old"; then
            n_old=$((n_old + 1))
            result=old
        elif cmp -s "$target" "$new"; then
            n_new=$((n_new + 1))
            result=new
        else
            cp "$target" "${DD_E2E_ARTIFACTS:-$E2E_TMP}/journal-killed-mixed.rtf" 2>/dev/null || true
            e2e_fail "$round, kill at $delay‰: the journal is neither the old file nor the new one ($(stat -c %s "$target") bytes)"
        fi
        ((status == 0)) && result+=" (the save ended before the kill)"
        e2e_log "$round, kill point $i/$# at $delay‰: $result; $(find "$work" -mindepth 1 ! -name journal.rtf | wc -l) other files"
    done

    # What a kill may leave is the save's temporary file. It must not be
    # mistaken for the journal: it carries the journal's name and a suffix.
    local strays name
    strays=$(find "$work" -mindepth 1 ! -name journal.rtf -printf '%f\n')
    while read -r name; do
        [[ -z "$name" ]] && continue
        [[ "$name" =~ ^journal\.rtf\.[A-Za-z0-9]{6}$ ]] || e2e_fail "$round: a kill left a file named '$name' in the journal's folder"
    done <<<"$strays"
    e2e_log "$round: $# kill points: $n_old old, $n_new new ($completed saves ended before the kill); temporary files left: $(wc -w <<<"$strays")"
    find "$work" -mindepth 1 ! -name journal.rtf -delete
}

# spread <count> <from> <to>: that many delays evenly from one to the other.
spread() {
    local i
    for ((i = 0; i < $1; i++)); do echo $(($2 + ($3 - $2) * i / ($1 - 1))); done
}

# Most of a save is spent writing the text out in memory; the file is only
# written, flushed and renamed at its end. A quarter of the kill points go
# over the whole save, the rest over that end.
round() { # name kill-points
    measure
    # shellcheck disable=SC2046 # one point per word
    kill_at "$1" $(spread $(($2 / 4)) 0 "$whole") $(spread $(($2 - $2 / 4)) 900 "$whole")
}

round "unnamed temporary file" 32

# Without /proc the save cannot use an unnamed file and names its temporary
# file from the start, as on drives that have no unnamed files.
if unshare -m sh -c 'umount -l /proc' 2>"$E2E_TMP/unshare.err"; then
    runner=(unshare -m sh -c 'umount -l /proc && exec "$0" "$@"')
    round "named temporary file" 16
else
    e2e_skip "the round with a named temporary file: cannot hide /proc in a private mount namespace: $(cat "$E2E_TMP/unshare.err")"
fi
e2e_log "ok"
