"""Waiting for what another process does, shared by the scripts' tests."""
import time


def within(seconds, found):
    """Whether FOUND() comes true within SECONDS."""
    deadline = time.monotonic() + seconds
    while not found():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True
