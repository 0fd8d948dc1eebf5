# Sourced by a check that runs other programs: . need-tools.sh TOOL...
# Where one of them is not installed, as in a build from the source tarball
# with only the build dependencies, the check is skipped with a line that
# says why: CTest counts exit status 77 as skipped.
for tool in "$@"; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
