#!/usr/bin/env bash
# The command line as a user runs it, with no display: exit statuses, the
# report, data.txt after each run, the round trip through a vCard file, the
# vCard written read back by an independent reader, python3-vobject, and the
# contacts --find finds, by the table the Find dialog's test also runs.
#
#   commandline.sh PROGRAM SAMPLES_DIR FIND_DIR
set -uo pipefail

program=$(realpath "$1")
samples=$(realpath "$2")
find_data=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/check.sh"
on_failure() {
    sed 's/^/  stdout: /' "$work/out"
    sed 's/^/  stderr: /' "$work/err"
}

# run DIR ARGS...: the program in DIR without a display; sets status.
run() {
    local dir=$1
    shift
    (cd "$dir" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@") \
        >"$work/out" 2>"$work/err"
    status=$?
}
folder() { # folder NAME [DATA_TXT_LINES...]: a fresh folder, with data.txt when lines are given
    local dir="$work/$1"
    shift
    mkdir -p "$dir"
    [ $# -gt 0 ] && printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1252 >"$dir/data.txt"
    echo "$dir"
}
data_is() { # data_is DIR LINES...: data.txt holds exactly these lines
    cmp -s "$1/data.txt" <(shift; printf '%s\r\n' "$@" | iconv -f UTF-8 -t WINDOWS-1252)
}
out_is() { cmp -s "$work/out" <(printf '%s\n' "$@"); }
err_has() { grep -q -- "$1" "$work/err"; }
card() { # card SURNAME NAME NUMBER: a vCard 3.0
    printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:%s;%s;;;\r\nTEL:%s\r\nEND:VCARD\r\n' "$@"
}
# Root ignores permissions: the cases that need them run the program as
# nobody (or another user), from a copy all can read.
chmod 755 "$work"
cp "$program" "$work/rubrio"
unprivileged() { # unprivileged [strace ARGS... --] ARGS...: the program as nobody when root
    local tracer=()
    if [ "${1:-}" = strace ]; then
        # LeakSanitizer cannot work under ptrace.
        tracer=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
        while [ "$1" != -- ]; do tracer+=("$1"); shift; done
        shift
    fi
    if [ "$(id -u)" = 0 ]; then
        setpriv --reuid=65534 --regid=65534 --clear-groups "${tracer[@]}" "$work/rubrio" "$@"
    else
        "${tracer[@]}" "$program" "$@"
    fi
}

# Options.
d=$(folder options)
run "$d" --help
check "--help: status 0" test $status = 0
check "--help: in Italian, every option" cmp -s "$work/out" "$(dirname "$samples")/help.ref"
run "$d" --version
check "--version" out_is "Rubrio 1.0.0"
for args in "--bogus" "--dry-run" "--import a.vcf --export b.vcf" "--export b.vcf extra" \
    "--find a --export b.vcf" "--find a --find b" "--find" "--help-all" "--find a --menu" \
    "--sync --find a" "--sync http://127.0.0.1/a/ extra" "--sync" \
    "--sync http://example.net/dav/" "--sync https://anna:segreta@example.net/dav/"; do
    # shellcheck disable=SC2086
    run "$d" $args
    check "$args: status 2 and a message" test $status = 2 -a -s "$work/err"
done
check "no data.txt appeared" test ! -e "$d/data.txt"
check "no side store appeared" test ! -e "$d/data.sync"
run "$d" --sync http://example.net/dav/
check "plain http to another host: refused before any request" \
    err_has "serve un indirizzo https:// (http:// è accettato solo per 127.0.0.1 e localhost)"
# Words the program does not understand never open the window; Qt's own
# one-dash options still reach it.
for args in "-import a.vcf" "import a.vcf" "-platform offscreen -import a.vcf"; do
    # shellcheck disable=SC2086
    (cd "$d" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
        timeout -s KILL 20 "$program" $args) >"$work/out" 2>"$work/err"
    status=$?
    check "$args: status 2 and where the options are" test $status = 2 -a -n "$(grep -e --help "$work/err")"
done
# A name that is not UTF-8 would be read as another name.
d=$(folder names "Rossi,          Mario,          06 123")
run "$d" --export $'\xe9t\xe9.vcf'
check "a name that is not UTF-8: status 2, nothing written" \
    test $status = 2 -a -s "$work/err" -a "$(ls "$d")" = data.txt

# Import into an empty folder: every card in (0), some left out (1), a dry run.
d=$(folder all-in)
run "$d" --import "$samples/cr-only.vcf"
check "all cards in: status 0" test $status = 0
check "all cards in: report" out_is "Importati 3 contatti da $samples/cr-only.vcf." \
    "Scheda 1 (riga 1, Nicolò Cafè): testo non UTF-8 letto come Windows-1252."
check "all cards in: data.txt" data_is "$d" "Cafè,           Nicolò,         0471 55" \
    "Müller,         Jürgen,         089 1234" "D’Amico,        Renée,          06 99"
d=$(folder dry-run)
run "$d" --dry-run --import "$samples/android21.vcf"
check "dry run: status 1" test $status = 1
check "dry run: report" out_is \
    "Prova: si importerebbero 2 contatti da $samples/android21.vcf; data.txt non è stato modificato." \
    "Scheda 1 (riga 1, André Nicolò): altri numeri non importati: 06 5551234, 02 7654321." \
    "Scheda 3 (riga 20, Mamma): non importata. Manca il Cognome."
check "dry run: no data.txt" test ! -e "$d/data.txt"
d=$(folder some-out "Rossi,          Mario,          06 123")
run "$d" --import "$samples/android21.vcf"
check "cards left out: status 1" test $status = 1
check "cards left out: added after the lines there" data_is "$d" \
    "Rossi,          Mario,          06 123" "Nicolò,         André,          +39 333 1234567" \
    "Ferrari,        Gianluca Maria, 347 0001112"

# Errors: nothing changes.
d=$(folder errors "Rossi,          Mario,          06 123")
cp "$d/data.txt" "$work/before"
truncate -s 17M "$d/big.vcf"
for file in missing.vcf data.txt big.vcf; do
    run "$d" --import "$file"
    check "import $file: status 2, data.txt unchanged" test $status = 2 -a -s "$work/err"
    check "import $file: data.txt unchanged" cmp -s "$d/data.txt" "$work/before"
done
for file in out.txt no/such/folder/out.vcf; do
    run "$d" --export "$file"
    check "export $file: status 2" test $status = 2 -a ! -e "$d/$file"
done
# An export never writes over data.txt, by whatever path.
d=$(folder links "Rossi,          Mario,          06 123")
cp "$d/data.txt" "$work/before"
ln -s data.txt "$d/contatti.vcf"
ln -s "$d/data.txt" "$d/assoluto.vcf"
ln "$d/data.txt" "$d/copia.csv"
for file in contatti.vcf assoluto.vcf copia.csv; do
    run "$d" --export "$file"
    check "export to $file, which is data.txt: status 2" test $status = 2 -a -s "$work/err"
    check "export to $file: data.txt unchanged" cmp -s "$d/data.txt" "$work/before"
done
d=$(folder nothing-to-export)
run "$d" --export out.vcf
check "export without data.txt: status 2, nothing written" test $status = 2 -a ! -e "$d/out.vcf"
d=$(folder unreadable)
mkdir "$d/data.txt"
run "$d" --import "$samples/cr-only.vcf"
check "unreadable data.txt: import status 2, one full stop" \
    test $status = 2 -a -z "$(grep -F .. "$work/err")" -a -s "$work/err"
run "$d" --export out.vcf
check "unreadable data.txt: export status 2" test $status = 2 -a ! -e "$d/out.vcf"
run "$d" --find Rossi
check "unreadable data.txt: find status 2" test $status = 2 -a -s "$work/err"

# A save that fails leaves data.txt as it was. Root ignores permissions, so
# then the program runs as nobody.
d=$(folder read-only "Rossi,          Mario,          06 123")
cp "$samples/cr-only.vcf" "$d/in.vcf"
chmod 444 "$d/data.txt"
chmod 555 "$d"
(cd "$d" && unprivileged --import in.vcf) >"$work/out" 2>"$work/err"
status=$?
check "failed save: status 2, a message" test $status = 2 -a -s "$work/err"
check "failed save: data.txt unchanged" data_is "$d" "Rossi,          Mario,          06 123"
chmod 755 "$d"

# In place (a read-only folder, a writable data.txt), with the save's system
# calls made to fail by strace: data.txt keeps its bytes and the message
# says so, or the message says it may be damaged; never a claim that is not
# true.
long_line="Rossi,$(printf '%200s' '')Mario,          06 123"
if ! command -v strace >/dev/null; then
    echo "SKIP: in-place faults: strace is not installed"
else
    for row in "write:error=EIO:when=1 grows non" "ftruncate:error=EIO:when=1 shrinks non" \
        "fdatasync:error=EIO:when=1 grows non" "fdatasync:error=EIO grows potrebbe"; do
        read -r fault size said <<<"$row"
        line="Rossi,          Mario,          06 123"
        [ "$size" = shrinks ] && line=$long_line
        d=$(folder "in-place-${fault//[:=]/-}" "$line")
        card Verdi Ugo 2 >"$d/in.vcf"
        cp "$d/data.txt" "$work/before"
        chmod 666 "$d/data.txt"
        chmod 555 "$d"
        (cd "$d" && unprivileged strace -qq -o /dev/null -e trace="${fault%%:*}" \
            -e inject="$fault" -- --import in.vcf) >"$work/out" 2>"$work/err"
        status=$?
        chmod 755 "$d"
        check "in place, $fault: status 2" test $status = 2
        if [ "$said" = non ]; then
            check "in place, $fault: data.txt unchanged" cmp -s "$d/data.txt" "$work/before"
            check "in place, $fault: said unchanged" err_has "data.txt non è stato modificato"
        else
            check "in place, $fault: said it may be damaged" err_has "potrebbe essere danneggiato"
        fi
    done
fi
# A file system that cannot reserve space (posix_fallocate would write zeros
# into data.txt) and is full: nothing changes.
if [ "$(id -u)" != 0 ] || ! command -v strace >/dev/null; then
    echo "SKIP: full file system without fallocate: needs root (tmpfs) and strace"
else
    d="$work/full"
    mkdir "$d"
    mount -t tmpfs -o size=64k,mode=0555 tmpfs "$d"
    trap 'umount "$work/full" 2>/dev/null; rm -rf "$work"' EXIT
    printf 'Rossi,Mario,06 123\r\n' >"$d/data.txt"
    cp "$d/data.txt" "$work/before"
    card Verdi Ugo 2 >"$d/in.vcf"
    chmod 666 "$d/data.txt"
    dd if=/dev/zero of="$d/filler" bs=1k 2>/dev/null || true
    (cd "$d" && unprivileged strace -qq -o /dev/null -e trace=fallocate \
        -e inject=fallocate:error=EOPNOTSUPP -- --import in.vcf) >"$work/out" 2>"$work/err"
    status=$?
    check "full, no fallocate: status 2, data.txt unchanged" cmp -s "$d/data.txt" "$work/before"
    check "full, no fallocate: said unchanged" test $status = 2 -a -n \
        "$(grep "non è stato modificato" "$work/err")"
    umount "$d"
fi

# A save keeps who may read and write data.txt: its owner, group, mode, ACL
# and extended attributes, whether root, the owner or another member of
# its group saves it.
if [ "$(id -u)" != 0 ] || ! command -v setfacl >/dev/null || ! command -v setfattr >/dev/null; then
    echo "SKIP: ownership: needs root, setfacl and setfattr"
else
    for who in root owner member; do
        d=$(folder "shared-$who" "Rossi,          Mario,          06 123")
        card Verdi Ugo 2 >"$d/in.vcf"
        chgrp 5000 "$d"
        chmod 775 "$d"
        chown 5001:5000 "$d/data.txt"
        chmod 660 "$d/data.txt"
        setfacl -m u:5002:rw "$d/data.txt"
        setfattr -n user.note -v tenere "$d/data.txt"
        meta() {
            stat -c '%u:%g %a' "$1/data.txt"
            getfacl -cp "$1/data.txt"
            getfattr -d "$1/data.txt" 2>/dev/null | grep -v '^#'
        }
        meta "$d" >"$work/meta"
        case $who in
        root) as=() ;;
        owner) as=(setpriv --reuid=5001 --regid=5000 --groups=5000) ;;
        member) as=(setpriv --reuid=5002 --regid=5002 --groups=5000) ;;
        esac
        (cd "$d" && "${as[@]}" "$work/rubrio" --import in.vcf) >"$work/out" 2>"$work/err"
        status=$?
        check "$who saves a shared data.txt: the contact is in" \
            test $status = 0 -a -n "$(grep Verdi "$d/data.txt")"
        check "$who saves a shared data.txt: owner, group, mode, ACL, attributes kept" \
            cmp -s <(meta "$d") "$work/meta"
    done
fi

# One writer at a time: two imports at once, two hundred times, and fifty
# times in a read-only folder, where data.txt itself is locked. Both
# contacts always end up in data.txt.
for place in writable read-only; do
    d=$(folder "race-$place")
    card Rossi Mario 1 >"$d/a.vcf"
    card Verdi Ugo 2 >"$d/b.vcf"
    rounds=200
    [ $place = read-only ] && rounds=50
    lost=0
    for _ in $(seq $rounds); do
        : >"$d/data.txt"
        chmod 666 "$d/data.txt"
        [ $place = read-only ] && chmod 555 "$d"
        (cd "$d" && unprivileged --import a.vcf >/dev/null 2>&1; echo $? >"$work/a") &
        (cd "$d" && unprivileged --import b.vcf >/dev/null 2>&1; echo $? >"$work/b") &
        wait
        chmod 755 "$d"
        [ "$(cat "$work/a" "$work/b")" = $'0\n0' ] && [ "$(grep -c . "$d/data.txt")" = 2 ] ||
            lost=$((lost + 1))
    done
    check "two imports at once, $rounds rounds, $place folder: nothing lost" test $lost = 0
done

# Round trip: export, then import into an empty folder, gives the same
# table; data.txt's lines beyond the table's 1001 are exported too.
# Expected output lives in reference files, compared whole.
refs=$(dirname "$samples")/export
d=$(folder round-trip)
cp "$refs/data.txt" "$d/data.txt"
run "$d" --export out.vcf
check "export: status 0, report" out_is "Esportati 6 contatti in out.vcf."
e=$(folder round-trip-back)
run "$e" --import "$d/out.vcf"
check "import of the export: status 0" test $status = 0
check "import of the export: the same data.txt" cmp -s "$d/data.txt" "$e/data.txt"
run "$d" --export out.csv
check "CSV" diff -u "$refs/contatti.csv.ref" "$d/out.csv"
check "vCard" diff -u "$refs/contatti.vcf.ref" "$d/out.vcf"

# The vCard written, read by python3-vobject: every field back, and the
# file's form (no byte-order mark, CR LF only, lines of at most 75 octets).
check "python3-vobject reads the export" cmp -s <(/usr/bin/python3 - "$d/out.vcf" <<'PY' 2>&1
import sys, vobject
data = open(sys.argv[1], 'rb').read()
assert not data.startswith(b'\xef\xbb\xbf'), 'byte-order mark'
assert b'\n' not in data.replace(b'\r\n', b''), 'line end other than CR LF'
assert all(len(l) <= 75 for l in data.split(b'\r\n')), 'line over 75 octets'
for card in vobject.readComponents(data.decode('utf-8'), validate=True):
    assert not card.tel.params, 'TEL with parameters: voice is the default'
    print('|'.join([card.version.value, card.n.value.family, card.n.value.given, card.fn.value,
                    card.tel.value]))
PY
) "$refs/vobject.ref"

# And by the terminal address book, abook: each full name with its number.
# abook keeps vCard's escapes and does not join folded lines, so it gets
# contacts without commas, semicolons, backslashes or long numbers.
d=$(folder abook "Rossi,          Mario,          06 123" "Russo,          Nicolò,         333 123 4" \
    "Bianchi,        Anna,           (02) 55.12-34")
run "$d" --export out.vcf
HOME=$work abook --convert --informat vcard --infile "$d/out.vcf" --outformat abook \
    --outfile "$work/abook.out" >"$work/out" 2>"$work/err"
check "abook reads the export's names and numbers" cmp -s \
    <(sed -n 's/^\(name\|phone\)=//p' "$work/abook.out") "$refs/abook.ref"

d=$(folder over-capacity)
for i in $(seq 1003); do printf 'Rossi,          Mario,          %s\r\n' "$i"; done >"$d/data.txt"
cp "$d/data.txt" "$work/before"
run "$d" --export out.vcf
check "export of 1003 lines: every one" test "$(grep -c '^BEGIN:VCARD' "$d/out.vcf")" = 1003
# The list shows the table's 1001; the lines kept aside beyond it are not found.
run "$d" --find 1001
check "find the table's last contact" test $status = 0
check "find the table's last contact: it alone" out_is "Rossi Mario 1001"
run "$d" --find 1003
check "find a contact kept aside: nothing, status 1" test $status = 1 -a ! -s "$work/out"
run "$d" --import "$samples/cr-only.vcf"
check "import into a full table: status 1, data.txt unchanged" \
    test $status = 1 -a "$(grep -c "pieno" "$work/out")" = 3
check "import into a full table: data.txt unchanged" cmp -s "$d/data.txt" "$work/before"

# From the menu entry (--menu first): the phone book in $XDG_DATA_HOME/rubrio
# (~/.local/share/rubrio without it), the folder created; a data.txt that
# earlier versions left in the home folder stays in use there.
menu() { # menu HOME XDG_DATA_HOME ARGS...: run from $work; an empty XDG_DATA_HOME is unset
    local home=$1 xdg=$2
    shift 2
    (cd "$work" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME \
        HOME="$home" ${xdg:+XDG_DATA_HOME="$xdg"} "$program" --menu "$@") \
        >"$work/out" 2>"$work/err"
    status=$?
}
h=$(folder menu-home)
menu "$h" "$work/xdg" --import "$samples/cr-only.vcf"
check "menu: status 0" test $status = 0
check "menu: data.txt in XDG_DATA_HOME/rubrio, nowhere else" \
    test -s "$work/xdg/rubrio/data.txt" -a ! -e "$h/data.txt" -a ! -e "$work/data.txt"
menu "$h" "" --import "$samples/cr-only.vcf"
check "menu without XDG_DATA_HOME: ~/.local/share/rubrio" \
    test $status = 0 -a -s "$h/.local/share/rubrio/data.txt" -a ! -e "$h/data.txt"
h=$(folder menu-earlier "Rossi,          Mario,          06 123")
menu "$h" "$work/xdg-earlier" --find rossi
check "menu, ~/data.txt there: it is used" out_is "Rossi Mario 06 123"
check "menu, ~/data.txt there: no other folder made" test ! -e "$work/xdg-earlier"
h=$(folder menu-blocked)
touch "$work/not-a-folder"
menu "$h" "$work/not-a-folder" --import "$samples/cr-only.vcf"
check "menu, data folder cannot be made: said, home folder used" \
    test $status = 0 -a -s "$work/err" -a -s "$h/data.txt"

# Find: each row of the matching rules (name|text|contacts found, in list
# order), status 0 when something is found, 1 when nothing is.
d=$(folder find)
cp "$find_data/contacts.txt" "$d/data.txt"
while IFS='|' read -r -a row; do
    { [ ${#row[@]} -eq 0 ] || [[ ${row[0]} == '#'* ]]; } && continue
    run "$d" --find "${row[1]-}"
    if [ ${#row[@]} -gt 2 ]; then
        check "find, ${row[0]}: status 0" test $status = 0
        check "find, ${row[0]}: the contacts" out_is "${row[@]:2}"
    else
        check "find, ${row[0]}: status 1, nothing printed" test $status = 1 -a ! -s "$work/out"
    fi
done <"$find_data/cases.txt"
check "find changed no data.txt" cmp -s "$d/data.txt" "$find_data/contacts.txt"

report
