"""The translation editor's catalogue data, written by generate.py under
assets/generated/l10n_catalog/ and compiled in as Qt resources:

  <namespace>/<locale>.json.gz   gzip-compressed JSON object: message key -> text as the
                                 catalogue data holds it (ICU pattern), in key order; a
                                 locale file has only the keys the locale translates
  viviz/usage.json.gz            gzip-compressed JSON object: "<namespace>:<key>" -> list
                                 of the areas of the application where the key is used
  l10n_catalog.qrc               the resources, at the paths the editor reads: viviz under
                                 "assets/l10n_catalog/viviz", cards under
                                 "packages/orvane_cards/assets/l10n_catalog/cards"

Where a key is used is found in the application's sources (app/, less app/l10n/): a string
literal holding exactly the key, or a call of its generated accessor (".camelCaseKey(" or "->camelCaseKey(").
The folder of the source names the area (AREAS below); a key found nowhere, or only in
folders without an area, gets no row and the editor files it under "other". The usage table
follows the sources, not the catalogue data, so generate.py --check leaves it out: it is
brought up to date by every run of generate.py.
"""
import gzip
import json
import re

# Folder prefixes under app/ -> usage area; the longest prefix wins. Shared folders
# (common/, platform/, base/) serve every area and name none.
AREAS = {
    "home/menu": "menu",
    "home": "home",
    "map": "home",
    "root": "settings",
    "translation": "settings",
    "community": "feedback",
    "planning": "planning",
    "aerospace": "planning",
    "weather": "cards",
    "common/widgets/cards": "cards",
    "user_data": "plans",
    "viewfinder/compass": "ar",
    "viewfinder": "vr",
    "camera": "gear",
    "equipment": "gear",
    "help": "help",
}
# The editor's order of the areas; a row lists its areas in this order.
AREA_ORDER = ["menu", "home", "settings", "feedback", "planning", "cards", "plans", "vr", "ar", "gear",
              "other", "help"]
SOURCE_SUFFIXES = (".h", ".cpp")
STRING_LITERAL = re.compile(r'"([a-z0-9_]+)"')
ACCESSOR_CALL = re.compile(r"(?:\.|->)([a-z][A-Za-z0-9]*)\(")
SOURCE_FOLDERS = {"viviz": "assets/l10n_catalog/viviz",
                  "cards": "packages/orvane_cards/assets/l10n_catalog/cards"}
USAGE_NAME = "usage.json.gz"
USAGE_PATH = f"viviz/{USAGE_NAME}"


def compress(value):
    text = json.dumps(value, ensure_ascii=False, separators=(",", ":"))
    # mtime 0 keeps the bytes the same from one run to the next
    return gzip.compress(text.encode("utf-8"), compresslevel=9, mtime=0)


def area_of(relative_folder):
    parts = relative_folder.split("/")
    for length in range(len(parts), 0, -1):
        area = AREAS.get("/".join(parts[:length]))
        if area:
            return area
    return None


def usage_rows(sources, keys_by_namespace, accessor_of):
    """sources: (folder relative to app/, text) pairs; keys_by_namespace: namespace -> keys;
    accessor_of: key -> its accessor name. Answers id -> areas in AREA_ORDER."""
    by_literal = {}
    by_accessor = {}
    for namespace, keys in keys_by_namespace.items():
        for key in keys:
            by_literal.setdefault(key, []).append(f"{namespace}:{key}")
            by_accessor.setdefault(accessor_of(key), []).append(f"{namespace}:{key}")
    found = {}
    for folder, text in sources:
        area = area_of(folder)
        if area is None:
            continue
        ids = set()
        for match in STRING_LITERAL.finditer(text):
            ids.update(by_literal.get(match.group(1), ()))
        for match in ACCESSOR_CALL.finditer(text):
            ids.update(by_accessor.get(match.group(1), ()))
        for message_id in ids:
            found.setdefault(message_id, set()).add(area)
    return {message_id: [a for a in AREA_ORDER if a in areas] for message_id, areas in sorted(found.items())}


def read_sources(app_folder):
    for path in sorted(app_folder.rglob("*")):
        relative = path.relative_to(app_folder)
        if path.suffix not in SOURCE_SUFFIXES or relative.parts[0] == "l10n" or "generated" in relative.parts:
            continue
        yield relative.parent.as_posix(), path.read_text(encoding="utf-8")


def catalogue_files(data_folder, app_folder, namespaces, locales, accessor_of):
    """Relative path under assets/generated/l10n_catalog/ -> bytes."""
    files = {}
    keys_by_namespace = {}
    resources = []
    for namespace in namespaces:
        keys = None
        for locale in locales:
            path = data_folder / namespace / f"{locale}.json"
            texts = json.loads(path.read_text(encoding="utf-8")) if path.exists() else {}
            texts = {k: v for k, v in sorted(texts.items()) if not k.startswith("@")}
            if locale == "en":
                keys = list(texts)
            name = f"{namespace}/{locale}.json.gz"
            files[name] = compress(texts)
            resources.append((f"{SOURCE_FOLDERS[namespace]}/{locale}.json.gz", name))
        keys_by_namespace[namespace] = keys
    usage = usage_rows(read_sources(app_folder), keys_by_namespace, accessor_of)
    files[USAGE_PATH] = compress(usage)
    resources.append((f"{SOURCE_FOLDERS['viviz']}/{USAGE_NAME}", USAGE_PATH))
    qrc = ["<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n",
           "  <!-- The translation editor's catalogue data; written by tools/l10n/generate.py. -->\n",
           "  <qresource prefix=\"/\">\n"]
    for alias, name in resources:
        qrc.append(f"    <file alias=\"{alias}\">{name}</file>\n")
    qrc.append("  </qresource>\n</RCC>\n")
    files["l10n_catalog.qrc"] = "".join(qrc).encode("utf-8")
    return files


def same_content(name, expected, existing):
    """Gzip files compare by their content: another zlib may compress the same text differently."""
    if name.endswith(".gz"):
        try:
            return gzip.decompress(existing) == gzip.decompress(expected)
        except (OSError, EOFError):
            return False
    return existing == expected
