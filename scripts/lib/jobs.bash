# Sourced by the scripts that build or test in parallel: sets JOBS to the
# environment's JOBS (a whole number of 1 or more) or, when it is unset or
# empty, to the number of cores. Exits with code 2 on anything else, naming
# the script that was run. Must not build or run anything.
JOBS=${JOBS:-$(nproc)}
if [[ ! $JOBS =~ ^[1-9][0-9]*$ ]]; then
  echo "$(basename "$0"): JOBS must be a whole number of 1 or more, not \"$JOBS\"" >&2
  exit 2
fi
export JOBS
