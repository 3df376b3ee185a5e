"""Writing the generated files: a file is written only when its text
changes, so that the build recompiles only what changed; in check mode
nothing is written and the files that would change are listed."""
import os


class Output:
    def __init__(self, check=False):
        self.check = check
        self.out_of_date = []

    def write(self, path, text):
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    return
        if self.check:
            self.out_of_date.append(path)
            return
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        # Beside the file, then renamed: a build never reads half of one.
        part = "%s.%d.part" % (path, os.getpid())
        with open(part, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(part, path)
