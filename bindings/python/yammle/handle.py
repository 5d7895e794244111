"""A library handle freed exactly once: by close(), at the end of a with block, or when the
object is collected."""

import weakref


class Handle:
    def _adopt(self, pointer, free):
        self._pointer = pointer
        self._finalizer = weakref.finalize(self, free, pointer)

    @property
    def closed(self):
        return not self._finalizer.alive

    def close(self):
        """Frees the handle; later calls do nothing."""
        self._finalizer()

    def _handle(self):
        if self.closed:
            raise ValueError(f"the {type(self).__name__.lower()} is closed")
        return self._pointer

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
