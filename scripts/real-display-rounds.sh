#!/usr/bin/env bash
# Runs the checks of the real program on displays of their own (touches
# nothing, odd desktops, spoken by Orca) round after round, four at a time
# on the cores it is given, while other X servers start and stop beside
# them, and stops at the first round that fails. Each round runs every check
# four times: four lanes, each taking the three checks in its own order.
#
# usage: [taskset -c 0,1] scripts/real-display-rounds.sh PROGRAM ROUNDS [LOG_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

program=$(realpath "$1")
rounds=$2
logs=${3:-$(mktemp -d)}
mkdir -p "$logs"
checks=(touches-nothing hostile-desktops spoken-by-orca)

# Other X servers, started three at a time by -displayfd and ended again,
# and with the churn when it is ended.
churn() {
    local servers=()
    trap 'kill "${servers[@]}" 2> /dev/null; wait; exit 0' TERM
    while :; do
        servers=()
        for _ in 1 2 3; do
            Xvfb -displayfd 3 -nolisten tcp -screen 0 320x240x24 3> /dev/null 2> /dev/null &
            servers+=($!)
        done
        sleep "0.$((RANDOM % 5 + 1))"
        kill "${servers[@]}" 2> /dev/null || true
        wait "${servers[@]}" 2> /dev/null || true
    done
}
churn &
churner=$!
trap 'kill $churner 2> /dev/null; wait $churner 2> /dev/null || true' EXIT

for round in $(seq "$rounds"); do
    lanes=()
    for lane in 0 1 2 3; do
        (
            for k in 0 1 2; do
                check=${checks[$(((lane + k) % 3))]}
                log="$logs/round-$round-lane-$lane-$check.log"
                "tests/$check.sh" "$program" > "$log" 2>&1 \
                    || { echo "FAIL: $check, round $round, lane $lane: $log" >&2; exit 1; }
            done
        ) &
        lanes+=($!)
    done
    failed=0
    for lane in "${lanes[@]}"; do wait "$lane" || failed=1; done
    [ $failed = 0 ] || { echo "round $round failed; logs in $logs" >&2; exit 1; }
    echo "round $round: 12 checks passed"
done
echo "$rounds rounds passed, 0 failed"
