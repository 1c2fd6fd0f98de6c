"""Waiting for a condition, never for a fixed time: the one way every
end-to-end run, on Linux and under Wine, waits."""
import time


def wait_for(what, probe, timeout=15.0, pause=time.sleep, every=0.05):
    """probe()'s first true value; ends the run when none comes in time."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = probe()
        if value:
            return value
        pause(every)
    raise SystemExit(f"FAIL: timed out waiting for {what}")
