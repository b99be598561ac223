#!/usr/bin/env python3
"""Checks the translations (translations/kelpy_*.ts) against the code: every text the code
passes through Qt's translation has a finished translation in each language, and each
translation has the same placeholders (%1, %n, ...) as its source. The texts are collected
afresh with lupdate into a copy, so a text added to the code and not yet translated fails."""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LUPDATE = next((p for p in ("/usr/lib/qt6/bin/lupdate", shutil.which("lupdate6") or "",
                            shutil.which("lupdate") or "") if p and os.access(p, os.X_OK)), None)
PLACEHOLDER = re.compile(r"%(?:n|L?\d+)")


def text_of(element):
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def problems_in(ts_file):
    found = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation = message.find("translation")
            where = f"{os.path.basename(ts_file)}: {name}: {source!r}"
            if translation.get("type") in ("unfinished", "vanished", "obsolete"):
                found.append(f"{where}: {translation.get('type')}")
                continue
            forms = [text_of(f) for f in translation.iter("numerusform")] or [
                text_of(translation)]
            for form in forms:
                if not form.strip():
                    found.append(f"{where}: empty translation")
                elif placeholders(form) != placeholders(source):
                    found.append(f"{where}: placeholders {placeholders(form)} in {form!r}")
    return found


def main():
    if not LUPDATE:
        print("check-translations: lupdate not found (Debian: qt6-l10n-tools)", file=sys.stderr)
        return 1
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        for ts_file in sorted(glob.glob(os.path.join(ROOT, "translations", "kelpy_*.ts"))):
            copy = os.path.join(folder, os.path.basename(ts_file))
            shutil.copy(ts_file, copy)
            subprocess.run([LUPDATE, "-silent", "-locations", "none", os.path.join(ROOT, "src"),
                            "-ts", copy], check=True)
            problems += problems_in(copy)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
