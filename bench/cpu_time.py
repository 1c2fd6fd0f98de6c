"""CPU time of a process, as the benchmarks count it."""
import os


def cpu_seconds(pid):
    """CPU time of every thread of a process, to the nanosecond (the scheduler's own count;
    /proc/PID/stat counts in clock ticks of 10 ms, a seventh of what a floor uses in 5 s)."""
    if not os.path.exists(f"/proc/{pid}/schedstat"):  # a kernel without scheduler statistics
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        except FileNotFoundError:  # a thread that ended meanwhile
            pass
    return total / 1e9
