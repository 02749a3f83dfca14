#!/usr/bin/env python3
"""Collects every English text the player can read and keeps the translations' catalogues in step.

The texts come from the screens' templates (each Text component's "text", the tip reel's tips) and
from the game's code (string literals that are shown: labels, toasts, achievements); texts the code
builds from parts are listed in po/composed.txt. A text's numbers are not part of its key (the game
looks up "CAR 2 OF 4" as "CAR {} OF {}"). The template po/tovrel.pot is written from them, and each
po/LANG.po is brought up to it with msgmerge: a new text comes in untranslated (the game shows it in
English until someone translates it), a text no longer used is kept as obsolete.

  tools/i18n/update_catalogues.py          # rewrite po/tovrel.pot and update every po/LANG.po
  tools/i18n/update_catalogues.py --check  # exit 1 when a text of the game is missing from the template
"""
import json
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
PO = ROOT / "po"
GAME_CODE = ["src/screens", "src/play", "src/garage", "src/challenges", "src/services", "src/data"]


def key_of(text):
    return re.sub(r"[0-9]+", "{}", text)


def wanted(text):
    """A text for a person to read: has two letters in a row, is not a path, an address or a name."""
    if not re.search(r"[^\W\d_]{2}", text):
        return False
    if text in ("TOVREL", "Space") or re.fullmatch(r"[A-Z][a-z]?", text):
        return False
    if "://" in text or text.startswith(("/", "~")) or "ABCDEF" in text:
        return False
    return True


def texts_in_templates():
    found = set()

    def walk(node):
        if isinstance(node, dict):
            if node.get("type") == "Text" and isinstance(node.get("text"), str):
                found.add(node["text"])
            if node.get("type") == "TipReel":
                for tip in node.get("tips", []):
                    for field in ("title", "text", "gear"):
                        if isinstance(tip.get(field), str):
                            found.add(tip[field])
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)

    for f in sorted((ROOT / "assets").rglob("*.json")):
        try:
            walk(json.loads(f.read_text(encoding="utf-8")))
        except (ValueError, UnicodeDecodeError):
            pass
    return found


# A literal shown to the player: in capitals ("NOT ENOUGH COINS!"), or a sentence ("Type a profile name.").
SHOWN = re.compile(r'"((?:[A-Z0-9][A-Z0-9 ,.!?:%&\'()-]*[A-Z!?.)])|(?:[A-Z][a-z\']+(?: [a-z0-9\'’,.-]+)+[.!?]?))"')
NOT_SHOWN = re.compile(r"log(?:Info|Warning|Error|Debug)|expect|KEY_|_MESH|HQ_|throw|std::cerr")


def texts_in_code():
    found = set()
    for folder in GAME_CODE:
        for f in sorted((ROOT / folder).rglob("*.cpp")):
            for line in f.read_text(encoding="utf-8").splitlines():
                if NOT_SHOWN.search(line) or line.lstrip().startswith("//"):
                    continue
                for m in SHOWN.finditer(line):
                    found.add(m.group(1))
    composed = PO / "composed.txt"
    for line in composed.read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            found.add(line.replace("\\n", "\n"))
    return found


def po_string(s):
    s = s.replace("\\", "\\\\").replace('"', '\\"')
    if "\n" not in s:
        return '"' + s + '"'
    parts = s.split("\n")
    lines = ['""'] + ['"' + p + '\\n"' for p in parts[:-1]] + (['"' + parts[-1] + '"'] if parts[-1] else [])
    return "\n".join(lines)


def template(keys):
    out = [
        "# The English texts of Tovrel, for translators. Made by tools/i18n/update_catalogues.py.",
        "# A {} stands for a number the game puts in.",
        'msgid ""',
        'msgstr ""',
        '"Project-Id-Version: tovrel\\n"',
        '"Content-Type: text/plain; charset=UTF-8\\n"',
        '"Content-Transfer-Encoding: 8bit\\n"',
        "",
    ]
    for k in keys:
        if "{}" in k:
            out.append("#. {} is a number")
        out.append("msgid " + po_string(k))
        out.append('msgstr ""')
        out.append("")
    return "\n".join(out)


def main():
    keys = sorted({key_of(t) for t in texts_in_templates() | texts_in_code() if wanted(t)})
    text = template(keys)
    pot = PO / "tovrel.pot"
    if "--check" in sys.argv:
        if not pot.exists() or pot.read_text(encoding="utf-8") != text:
            old = set(re.findall(r'^msgid "(.+)"$', pot.read_text(encoding="utf-8"), re.M)) if pot.exists() else set()
            new = [k for k in keys if "\n" not in k and k not in old]
            print("po/tovrel.pot is not up to date with the game's texts; run tools/i18n/update_catalogues.py")
            for k in new[:20]:
                print("  new text:", k)
            return 1
        return 0
    pot.write_text(text, encoding="utf-8")
    for lang in (PO / "LINGUAS").read_text().split():
        subprocess.run(["msgmerge", "--quiet", "--update", "--backup=off", "--no-fuzzy-matching", "--no-wrap",
                        str(PO / (lang + ".po")), str(pot)], check=True)
    print(f"{len(keys)} texts")
    return 0


if __name__ == "__main__":
    sys.exit(main())
