#!/usr/bin/env bash
# scripts/debian13-root.sh in a copy of its folder, with a stand-in for
# mmdebstrap that runs the script's customize hooks in an empty root, and
# stand-ins for install-deps.sh: the root made is reused while its inputs
# stay, a change of the package list or of install-deps.sh makes a new one,
# and a root in which install-deps.sh fails is not kept, nor made where it
# fails on the host.
#   tests/debian13-root.sh SOURCE_DIR
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/tree/scripts"
cp "$1/scripts/debian13-root.sh" "$1/scripts/made-once.sh" "$1/scripts/debian13-packages" "$work/tree/scripts/"
cat > "$work/bin/mmdebstrap" <<STUB
#!/usr/bin/env bash
# The target is the second argument that is no option.
hooks=() positional=()
for argument; do
    case \$argument in
    --customize-hook=*) hooks+=("\${argument#*=}") ;;
    -*) ;;
    *) positional+=("\$argument") ;;
    esac
done
target=\${positional[1]}
echo "\$target" >> "$work/made"
mkdir -p "\$target/tmp"
for hook in "\${hooks[@]}"; do
    if [[ \$hook == copy-in\ * ]]; then
        read -r _ from to <<< "\$hook"
        cp "\$from" "\$target\$to/"
    else
        sh -c "\$hook" sh "\$target" || exit 1
    fi
done
STUB
printf '#!/usr/bin/env bash\nroot=$1 command=$2\nshift 2\nexec "$root$command" "$@"\n' > "$work/bin/chroot"
chmod +x "$work/bin"/*

# Installs nothing; fails inside the root (no argument) or on the host (the
# argument debian13) where told to.
install_deps() {
    printf '#!/bin/sh\n# %s\n' "$1" > "$work/tree/scripts/install-deps.sh"
    [ "$1" != fails-in-root ] || echo '[ "$1" = debian13 ]' >> "$work/tree/scripts/install-deps.sh"
    [ "$1" != fails-on-host ] || echo '[ "$1" != debian13 ]' >> "$work/tree/scripts/install-deps.sh"
    chmod +x "$work/tree/scripts/install-deps.sh"
}
make_root() {
    PATH=$work/bin:$PATH XDG_CACHE_HOME=$work/cache "$work/tree/scripts/debian13-root.sh" 2> "$work/log"
}
fail() {
    echo "FAIL: $*; debian13-root.sh said: $(cat "$work/log")"
    exit 1
}
made() { wc -l < "$work/made"; }

install_deps first
first=$(make_root) || fail "the first root was not made"
[ -f "$first/.complete" ] || fail "$first is not complete"
[ "$(make_root)" = "$first" ] && [ "$(made)" = 1 ] || fail "the root was not reused"
install_deps second
second=$(make_root) || fail "no root after install-deps.sh changed"
[ "$second" != "$first" ] && [ "$(made)" = 2 ] || fail "a changed install-deps.sh reused $first"
echo extra-package >> "$work/tree/scripts/debian13-packages"
third=$(make_root) || fail "no root after the package list changed"
[ "$third" != "$second" ] && [ "$(made)" = 3 ] || fail "a changed package list reused $second"
install_deps fails-in-root
if fourth=$(make_root); then fail "a root in which install-deps.sh fails was made: $fourth"; fi
[ "$(made)" = 4 ] || fail "install-deps.sh did not run in a fourth root"
install_deps fails-on-host
if fifth=$(make_root); then fail "a root was made though install-deps.sh failed on the host: $fifth"; fi
[ "$(made)" = 4 ] || fail "mmdebstrap ran though install-deps.sh failed on the host"
kept=$(find "$work/cache/kor-review" -mindepth 1 -maxdepth 1 ! -name '*.lock' ! -name '*.log' | sort)
[ "$kept" = "$(printf '%s\n' "$first" "$second" "$third" | sort)" ] \
    || fail "after the failure the cache holds: $kept"
