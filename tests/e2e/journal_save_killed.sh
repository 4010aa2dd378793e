#!/usr/bin/env bash
# A save of a journal cut short by SIGKILL at each place where it can be
# interrupted: as the temporary file is created, once its text is written
# but before it is flushed, before it is given a name, before the rename that
# puts it in the journal's place, and after that rename, before the folder
# is flushed. Afterwards the journal file is the whole old file (killed
# before the rename) or the whole new one (after it), never a mix, never
# empty, and nothing is left in its folder that could later take the
# journal's place.
#
#   journal_save_killed.sh <journal_save_probe>
#
# The probe is the journal window's own Save, driven with scripted dialogs
# (offscreen). A complete save is traced first (strace) to learn the calls it
# makes on the disk; each of them is then a kill point: strace kills the
# probe as it makes that call, before the call takes effect.
#
# Two rounds: the save as it runs here, with an unnamed temporary file that
# is given a name only once complete; and, where a private mount namespace
# can hide /proc (root), the save as it runs on drives without unnamed files
# (FAT, network folders), with a named temporary file from the start.
source "$DD_E2E_LIB"

probe="$1"
command -v strace >/dev/null || e2e_skip "strace is not installed"
E2E_TMP="$(mktemp -d /tmp/dd-e2e.XXXXXX)"
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The journal's copies of unsaved text stay inside the test.
export XDG_DATA_HOME="$E2E_TMP/data" XDG_CONFIG_HOME="$E2E_TMP/config"
export QT_QPA_PLATFORM=offscreen

# Two versions of a journal of some hundred KB with bold, italic, colour and
# size changes on every line; the versions differ in words and in length.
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
make_journal "$E2E_TMP/old-source.rtf" silver 3000
make_journal "$E2E_TMP/new-source.rtf" golden 3400

work="$E2E_TMP/journals"
mkdir -p "$work" "$E2E_TMP/reference"
target="$work/journal.rtf"
old="$E2E_TMP/reference/old.rtf"
new="$E2E_TMP/reference/new.rtf"

# save <source> <target> [strace arguments...]: runs the probe, through
# $runner, under strace with those arguments when there are any.
runner=()
save() {
    local source="$1" to="$2"
    shift 2
    local tracer=()
    (($# == 0)) || tracer=(strace -f -qq "$@")
    # (The shell's own word on a probe killed, too, goes to the probe's log.)
    { "${runner[@]}" "${tracer[@]}" "$probe" "$source" "$to" >"$E2E_TMP/probe.out" 2>"$E2E_TMP/probe.err"; } 2>/dev/null
}

# The two expected files, written by complete saves.
save "$E2E_TMP/old-source.rtf" "$old" || e2e_fail "the old journal was not saved: $(cat "$E2E_TMP/probe.err")"
save "$E2E_TMP/new-source.rtf" "$new" || e2e_fail "the new journal was not saved: $(cat "$E2E_TMP/probe.err")"
cmp -s "$old" "$new" && e2e_fail "the two versions are the same"
head -c 6 "$new" | grep -q '^{\\rtf1' || e2e_fail "the saved journal is not rich text"

others() { find "$work" -mindepth 1 ! -name journal.rtf "$@"; }

# trace_calls <trace>: the calls of an strace log, one a line: thread,
# result ("?" for a call the kill cut short), the call with its arguments
# (the random part of a temporary file's name as XXXXXX, a descriptor as
# "fd" or N: its number can change from run to run). A call is one line of the
# log, or two where another thread's came in between: its start
# ("<unfinished ...>") and its end ("<... name resumed>").
trace_calls() {
    python3 - "$1" <<'PY'
import re, sys
whole = re.compile(r"^(\d+) +(\w+\(.*\)) += (-?\d+|\?)")
start = re.compile(r"^(\d+) +(\w+\(.*) <unfinished \.\.\.>$")
end = re.compile(r"^(\d+) +<\.\.\. \w+ resumed>(.*\)) += (-?\d+|\?)")
pending = {}
for line in open(sys.argv[1]):
    line = line.rstrip("\n")
    if m := whole.match(line):
        pid, call, result = m.groups()
    elif m := start.match(line):
        pending[m[1]] = m[2]
        continue
    elif (m := end.match(line)) and m[1] in pending:
        pid, call, result = m[1], pending.pop(m[1]) + m[2], m[3]
    else:
        continue
    call = re.sub(r"journal\.rtf\.[A-Za-z0-9]{6}", "journal.rtf.XXXXXX", call)
    call = re.sub(r"/proc/self/fd/\d+", "/proc/self/fd/N", call)
    print(pid, result, re.sub(r"^(\w+)\(\d+", r"\1(fd", call))
PY
}

# kill_points <round>: a complete save over the old journal, traced; prints
# its kill points, a line each: the call's name, its number among the saving
# thread's calls of that name (strace counts per thread), whether the
# journal is the new one from then on, and the call as trace_calls shows it.
calls=openat,write,fsync,fdatasync,linkat,rename,renameat,renameat2
kill_points() {
    cp "$old" "$target"
    save "$E2E_TMP/new-source.rtf" "$target" -o "$E2E_TMP/trace" -e trace="$calls" ||
        e2e_fail "$1: the traced save failed: $(cat "$E2E_TMP/probe.err")"
    cmp -s "$target" "$new" || e2e_fail "$1: a complete save did not give the new journal"
    [[ -z "$(others)" ]] || e2e_fail "$1: a complete save left files behind: $(ls -A "$work")"
    trace_calls "$E2E_TMP/trace" >"$E2E_TMP/calls"
    python3 - "$E2E_TMP/calls" "$work" "$target" <<'PY'
import sys
calls, folder, target = sys.argv[1:]
lines = [line.rstrip("\n").split(" ", 2) for line in open(calls)]
main = lines[0][0]  # the probe's own thread, which saves
count, temp, placed = {}, False, False
for pid, result, call in lines:
    if pid != main:
        continue
    name, args = call.split("(", 1)
    count[name] = count.get(name, 0) + 1
    if not temp:
        # The temporary file: the folder opened for an unnamed file, or a
        # file created beside the journal under a name of its own.
        temp = name == "openat" and ("O_TMPFILE" in args and '"%s"' % folder in args
                                     or "O_CREAT" in args and '"%s.' % target in args)
        if not temp:
            continue
    elif name == "write":
        # Not a kill point: the thread's writes include the event loop's
        # wake-ups, whose number differs from run to run, so strace's count
        # would not find the same write again.
        continue
    print(name, count[name], "new" if placed else "old", call)
    # From the call that puts the file in the journal's place on, the
    # journal is the new one.
    if result == "0" and '"%s"' % target in args and name in ("linkat", "rename", "renameat", "renameat2"):
        placed = True
if not temp or not placed:
    sys.exit("the trace shows no temporary file put in the journal's place")
PY
}

# round <name>: the save killed at each of its kill points.
round() {
    local points name nth expected what status result n=0 strays stray killed_at
    points="$(kill_points "$1")" || e2e_fail "$1: $points"
    while read -r name nth expected what; do
        n=$((n + 1))
        cp "$old" "$target"
        status=0
        save "$E2E_TMP/new-source.rtf" "$target" -o "$E2E_TMP/kill-trace" -e trace="$name" \
            -e inject="$name:signal=KILL:error=EIO:when=$nth" || status=$?
        ((status == 128 + 9)) || e2e_fail "$1, killed at $what: the probe ended with status $status: $(cat "$E2E_TMP/probe.err")"
        # The kill came at that very call (the count found no other).
        killed_at=$(trace_calls "$E2E_TMP/kill-trace" | awk '$2 == "?"' | tail -n 1 | cut -d' ' -f3-)
        [[ "$killed_at" == "$what" ]] || e2e_fail "$1: the kill meant for $what came at ${killed_at:-no call}"
        [[ -s "$target" ]] || e2e_fail "$1, killed at $what: the journal is empty or gone"
        if cmp -s "$target" "$old"; then
            result=old
        elif cmp -s "$target" "$new"; then
            result=new
        else
            cp "$target" "${DD_E2E_ARTIFACTS:-$E2E_TMP}/journal-killed-mixed.rtf" 2>/dev/null || true
            e2e_fail "$1, killed at $what: the journal is neither the old file nor the new one ($(stat -c %s "$target") bytes)"
        fi
        [[ "$result" == "$expected" ]] || e2e_fail "$1, killed at $what: the journal is the $result one, expected the $expected one"
        # What a kill may leave is the save's temporary file. It must not be
        # mistaken for the journal: it carries the journal's name and a suffix.
        strays=$(others -printf '%f\n')
        while read -r stray; do
            [[ -z "$stray" ]] && continue
            [[ "$stray" =~ ^journal\.rtf\.[A-Za-z0-9]{6}$ ]] || e2e_fail "$1, killed at $what: a file named '$stray' was left in the journal's folder"
        done <<<"$strays"
        e2e_log "$1, killed at $what: the $result journal; $(wc -w <<<"$strays") temporary files left"
        others -delete
    done <<<"$points"
    ((n >= 4)) || e2e_fail "$1: only $n kill points in the save: $points"
}

round "unnamed temporary file"

# Without /proc the save cannot use an unnamed file and names its temporary
# file from the start, as on drives that have no unnamed files.
if unshare -m sh -c 'umount -l /proc' 2>"$E2E_TMP/unshare.err"; then
    runner=(unshare -m sh -c 'umount -l /proc && exec "$0" "$@"')
    round "named temporary file"
else
    e2e_skip "the round with a named temporary file: cannot hide /proc in a private mount namespace: $(cat "$E2E_TMP/unshare.err")"
fi
e2e_log "ok"
