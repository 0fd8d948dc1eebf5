#!/usr/bin/env bash
# Runs a command inside the Debian 13 root of scripts/debian13-root.sh (made
# first when missing), as root, and returns its status:
#
#   scripts/in-debian13.sh [--root FOLDER] [--host-tmp] [--bind FOLDER]... [--] COMMAND [ARG...]
#
# With --root, inside FOLDER instead, a root made alike (that of
# scripts/test-newcomer.sh). It needs root, for unshare and chroot.
#
# The command sees the root through an overlay whose changes are dropped at
# its end, so that runs side by side share one root and none changes it;
# /proc, /dev (with /dev/pts) and /sys are the host's, /tmp is empty and its
# own (the host's with --host-tmp), and each FOLDER of the host is there at
# the same path (the current folder is the command's when it is one of
# them). It shares the host's network, so X clients reach a display of the
# host by its abstract socket (DISPLAY is passed on). The environment is a
# fresh one: pass variables with env VAR=VALUE COMMAND.
set -euo pipefail

[ "$(id -u)" -eq 0 ] || { echo "in-debian13.sh needs root (unshare and chroot)" >&2; exit 1; }
root=
host_tmp=
binds=()
while [ $# -gt 0 ]; do
    case $1 in
        --root) root=$(realpath "$2"); shift ;;
        --host-tmp) host_tmp=1 ;;
        --bind) binds+=("$(realpath "$2")"); shift ;;
        --) shift; break ;;
        *) break ;;
    esac
    shift
done
[ $# -gt 0 ] || { echo "usage: $0 [--root FOLDER] [--host-tmp] [--bind FOLDER]... [--] COMMAND [ARG...]" >&2; exit 2; }

[ -n "$root" ] || root=$("$(dirname "$0")/debian13-root.sh")

# The mounts are made in a mount namespace of the command's own, so they end
# with it. The overlay's upper layer is a tmpfs on /mnt there.
enter() {
    local root=$1 host_tmp=$2 count=$3 top=/mnt/root
    shift 3
    local binds=("${@:1:count}")
    shift "$count"
    mount -t tmpfs kor-debian13 /mnt
    mkdir /mnt/upper /mnt/work "$top"
    mount -t overlay kor-debian13 -o "lowerdir=$root,upperdir=/mnt/upper,workdir=/mnt/work" "$top"
    mount -t proc proc "$top/proc"
    mount --rbind /dev "$top/dev"
    mount --rbind /sys "$top/sys"
    if [ -n "$host_tmp" ]; then
        mount --rbind /tmp "$top/tmp"
    else
        mount -t tmpfs tmpfs "$top/tmp"
    fi
    for folder in "${binds[@]}"; do
        mkdir -p "$top$folder"
        mount --rbind "$folder" "$top$folder"
    done
    cp /etc/resolv.conf "$top/etc/resolv.conf"
    local dir=/
    [ ! -d "$top$PWD" ] || [ "$PWD" = / ] || dir=$PWD
    exec chroot "$top" /usr/bin/env -i -C "$dir" HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        ${DISPLAY:+DISPLAY="$DISPLAY"} "$@"
}
exec unshare --mount --propagation private -- bash -c "$(declare -f enter); enter \"\$@\"" enter \
    "$root" "$host_tmp" "${#binds[@]}" "${binds[@]}" "$@"
