# Sourced by the scripts that make something once and keep it: a Qt build, a
# Debian root, a Wine prefix.
#
# made_once FOLDER COMMAND [ARG...] runs the command, which makes FOLDER
# anew, unless FOLDER is complete already; then marks it complete. Runs side
# by side take FOLDER.lock in turn, so it is made once, and a run that waited
# finds the work done. A command that fails leaves FOLDER incomplete, for the
# next run to make again.
made_once() {
    local folder=$1
    shift
    [ ! -f "$folder/.complete" ] || return 0
    mkdir -p "$(dirname "$folder")"
    (
        flock 9
        # In the body of an if, not after &&: there a failing step would not
        # stop the command.
        if [ ! -f "$folder/.complete" ]; then
            "$@"
            touch "$folder/.complete"
        fi
    ) 9> "$folder.lock"
}

# Where the project keeps what it makes once for a user.
cache_folder=${XDG_CACHE_HOME:-$HOME/.cache}/kor-review
