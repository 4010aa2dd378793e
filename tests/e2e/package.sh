#!/usr/bin/env bash
# The Debian package as users get it: built with cpack from this build,
# unpacked with dpkg-deb -x into a temporary root, every file checked in its
# place and nothing else in it; the desktop entry and the AppStream metadata
# validated; the manual page and copyright file well formed; the unpacked
# program answers --lookup through /usr/bin, and under Xvfb shows its main
# window and answers a search.
#   package.sh <build folder> <version> <data source folder>
source "$DD_E2E_LIB"
build="$1"
version="$2"
data="$3"

e2e_init /dev/null "$data"
root="$E2E_TMP/root"

# --- build and unpack --------------------------------------------------------
cpack --config "$build/CPackConfig.cmake" -B "$E2E_TMP/pkg" >"$E2E_TMP/cpack.log" 2>&1 ||
    { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
deb="$E2E_TMP/pkg/dreamdict_${version}_$(dpkg --print-architecture).deb"
[[ -f "$deb" ]] || e2e_fail "no $(basename "$deb"); cpack made: $(ls "$E2E_TMP/pkg")"
dpkg-deb -x "$deb" "$root"

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == dreamdict ]] || e2e_fail "package name $(field Package)"
[[ "$(field Version)" == "$version" ]] || e2e_fail "package version $(field Version), expected $version"
depends="$(field Depends)"
# libqt6widgets6 and libc6 come from dpkg-shlibdeps reading the program.
for dep in 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libc6 (>= ' qt6-qpa-plugins fonts-liberation fonts-dejavu-core; do
    [[ "$depends" == *"$dep"* ]] || e2e_fail "Depends lacks '$dep': $depends"
done
[[ -n "$(field Maintainer)" && -n "$(field Description)" ]] || e2e_fail "Maintainer or Description missing"

# --- every file in its place, and nothing else --------------------------------
metainfo=usr/share/metainfo/io.github.dreamdict.dreamdict.metainfo.xml
expected=(
    usr/bin/dreamdict
    usr/lib/dreamdict/dreamdict
    usr/share/applications/dreamdict.desktop
    "$metainfo"
    usr/share/man/man1/dreamdict.1.gz
    usr/share/doc/dreamdict/copyright
    usr/share/dreamdict/screenshots/main-window.png
    usr/share/dreamdict/screenshots/message-box.png
)
for n in 16 22 24 32 48 64 128 256; do
    expected+=("usr/share/icons/hicolor/${n}x${n}/apps/dreamdict.png")
done
for f in "$data"/*.txt; do
    expected+=("usr/lib/dreamdict/$(basename "$f")")
done
(cd "$root" && find . \( -type f -o -type l \) -printf '%P\n' | sort) >"$E2E_TMP/have"
printf '%s\n' "${expected[@]}" | sort >"$E2E_TMP/want"
diff -u "$E2E_TMP/want" "$E2E_TMP/have" >&2 || e2e_fail "the package's files differ from the list (- missing, + unexpected)"
for f in "$data"/*.txt; do
    cmp -s "$f" "$root/usr/lib/dreamdict/$(basename "$f")" || e2e_fail "$(basename "$f") differs from the source"
done
[[ "$(readlink "$root/usr/bin/dreamdict")" == ../lib/dreamdict/dreamdict ]] ||
    e2e_fail "usr/bin/dreamdict points to $(readlink "$root/usr/bin/dreamdict")"
[[ -x "$root/usr/lib/dreamdict/dreamdict" ]] || e2e_fail "the program is not executable"
bad_modes="$(cd "$root" && find . -type f ! -path ./usr/lib/dreamdict/dreamdict -perm /111)"
[[ -z "$bad_modes" ]] || e2e_fail "data files marked executable: $bad_modes"

# --- desktop entry, AppStream, manual page, copyright -------------------------
out="$(desktop-file-validate "$root/usr/share/applications/dreamdict.desktop" 2>&1)" ||
    e2e_fail "desktop-file-validate: $out"
[[ -z "$out" ]] || e2e_fail "desktop-file-validate has remarks: $out"
out="$(appstreamcli validate --no-net "$root/$metainfo" 2>&1)" || e2e_fail "appstreamcli validate: $out"
grep -q '<launchable type="desktop-id">dreamdict.desktop</launchable>' "$root/$metainfo" ||
    e2e_fail "the metadata does not launch dreamdict.desktop"
grep -q "<release version=\"$version\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"" "$root/$metainfo" ||
    e2e_fail "no release $version with a date in the metadata"
grep -q '<content_rating type="oars-1.1"' "$root/$metainfo" || e2e_fail "no content rating"
# Each screenshot the metadata names is shipped under the same file name.
shots="$(sed -n 's|.*<image[^>]*>https://[^<]*/\([^/<]*\.png\)</image>.*|\1|p' "$root/$metainfo")"
[[ "$(echo "$shots" | sort | tr '\n' ' ')" == "main-window.png message-box.png " ]] ||
    e2e_fail "screenshots in the metadata: $shots"
for shot in $shots; do
    file "$root/usr/share/dreamdict/screenshots/$shot" | grep -q 'PNG image data' || e2e_fail "$shot is not a PNG"
done

gzip -t "$root/usr/share/man/man1/dreamdict.1.gz" || e2e_fail "the manual page is not gzip"
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/dreamdict.1.gz" 2>&1 >"$E2E_TMP/man.txt")"
[[ -z "$man_warnings" ]] || e2e_fail "groff warns about the manual page: $man_warnings"
for want in NAME SYNOPSIS --lookup --version 'EXIT STATUS' "dreamdict $version"; do
    grep -q -- "$want" "$E2E_TMP/man.txt" || e2e_fail "the manual page lacks '$want'"
done

copyright="$root/usr/share/doc/dreamdict/copyright"
[[ "$(head -n1 "$copyright")" == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    e2e_fail "copyright is not machine-readable: $(head -n1 "$copyright")"
grep -q '^Files: \*$' "$copyright" || e2e_fail "copyright has no 'Files: *' paragraph"
# Every licence a Files paragraph names has its text in a stand-alone paragraph.
for lic in $(sed -n '/^Files:/,/^$/s/^License: //p' "$copyright" | sort -u); do
    grep -A1 "^License: $lic\$" "$copyright" | grep -q '^ ' || e2e_fail "licence $lic has no text"
done

# --- the unpacked program on the terminal --------------------------------------
# The shipped answer, read from the source dictionary without the program:
# the first line that starts with "snake", after the tab, lower-cased, trimmed.
want="$(awk 'tolower(substr($0, 1, 5)) == "snake" {sub(/\r$/, ""); print tolower(substr($0, 7)); exit}' "$data/vesk.txt" |
    sed 's/^ *//; s/ *$//')"
[[ -n "$want" ]] || e2e_fail "no snake in the source dictionary"
status=0
got="$(cd / && env -u DISPLAY "$root/usr/bin/dreamdict" --lookup snake)" || status=$?
[[ "$status" == 0 ]] || e2e_fail "--lookup snake ended with status $status"
[[ "$got" == "$want" ]] || e2e_fail "--lookup snake printed: $got"
got="$(env -u DISPLAY "$root/usr/bin/dreamdict" --version)"
[[ "$got" == "dreamdict $version" ]] || e2e_fail "--version printed: $got"

# --- the unpacked program on a display, started through usr/bin ----------------
E2E_APP="$root/usr/bin" # the link's folder holds no data: the program must look beside its real file
e2e_start_display
e2e_launch
win=$(e2e_wait_window_size 780 470)
read -r x y < <(e2e_window_pos "$win")
e2e_wait_for 20 "[[ \$(e2e_pixel $((x + 400)) $((y + 300))) != '0,0,0' ]]" || e2e_fail "the main window is not drawn"
e2e_click_focus "$win" $((x + 300)) $((y + 236))
xdotool type --delay 20 'Snake'
before=$(e2e_area_hash $((x + 100)) $((y + 280)) 600 120)
xdotool key Return
e2e_wait_for 20 "[[ \$(e2e_area_hash $((x + 100)) $((y + 280)) 600 120) != $before ]]" || e2e_fail "no answer shown"
e2e_shot package-answer.png >/dev/null
# The answer box holds the shipped answer: select it and copy it.
xdotool mousemove $((x + 400)) $((y + 330)) click 1
xdotool key ctrl+a ctrl+c
e2e_wait_for 10 "[[ \"\$(e2e_clipboard)\" == \"\$want\" ]]" ||
    e2e_fail "the answer box shows: $(e2e_clipboard)"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended"
e2e_log "ok: $(basename "$deb"), $(wc -l <"$E2E_TMP/have") files"
