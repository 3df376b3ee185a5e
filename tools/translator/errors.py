"""The one kind of failure the translator reports: a message for the user,
with no traceback."""


class TranslateError(Exception):
    pass


def fail(message):
    raise TranslateError(message)
