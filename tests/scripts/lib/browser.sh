# What headless Chromium shows of a saved page (sourced, not run as a test).
# Needs: work (a private folder).

# browser_unloaded PAGE: "checked N" (the number of pictures and style sheets
# of a saved page), then each one Chromium cannot load, one "picture URL"
# or "style URL" a line. Pictures are the IMG elements, the
# BACKGROUND of BODY, TABLE and cells and the url()s of the page's style
# sheets' rules that it can read; style sheets are the LINKs to them. A
# copy of the page with a checking script at its end is opened beside it,
# so that its relative links resolve as the page's own do.
browser_unloaded() {
  local page=$1 check out
  check="$(dirname "$page")/.browser-check-$(basename "$page")"
  { cat "$page"; cat <<'EOF'
<script>
(function () {
  var urls = [];
  function add(kind, url) { if (url && !/^(data|javascript|mailto):/.test(url)) urls.push([kind, url]); }
  document.querySelectorAll('img[src]').forEach(function (e) { add('picture', e.src); });
  document.querySelectorAll('[background]').forEach(function (e) {
    add('picture', new URL(e.getAttribute('background'), document.baseURI).href);
  });
  document.querySelectorAll('link[rel~="stylesheet" i][href]').forEach(function (e) { add('style', e.href); });
  for (var s = 0; s < document.styleSheets.length; ++s) {
    var rules;
    try { rules = document.styleSheets[s].cssRules; } catch (x) { continue; }
    var base = document.styleSheets[s].href || document.baseURI;
    for (var r = 0; r < rules.length; ++r) {
      var text = rules[r].cssText, m, re = /url\(\s*["']?([^"')]+)["']?\s*\)/g;
      while ((m = re.exec(text))) add('picture', new URL(m[1], base).href);
    }
  }
  var left = urls.length, missing = [];
  function done() {
    var pre = document.createElement('pre');
    pre.id = 'vivadov-browser-check';
    pre.textContent = 'checked ' + urls.length + '\n' + missing.join('\n');
    document.documentElement.appendChild(pre);
  }
  if (!left) { done(); return; }
  urls.forEach(function (u) {
    var probe;
    if (u[0] === 'style') {
      probe = document.createElement('link');
      probe.rel = 'stylesheet';
      probe.href = u[1];
      document.head.appendChild(probe);
    } else {
      probe = new Image();
      probe.src = u[1];
    }
    probe.onload = function () {
      if (u[0] === 'picture' && !(probe.naturalWidth > 0)) missing.push(u.join(' '));
      if (!--left) done();
    };
    probe.onerror = function () { missing.push(u.join(' ')); if (!--left) done(); };
  });
})();
</script>
EOF
  } >"$check"
  out=$(timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-background-networking \
    --allow-file-access-from-files --user-data-dir="$work/chromium-profile" --virtual-time-budget=10000 \
    --dump-dom "file://$check" 2>/dev/null)
  rm -f "$check"
  out=$(sed -n '/<pre id="vivadov-browser-check">/,/<\/pre>/p' <<<"$out" | sed -e 's/<[^>]*>//g')
  grep -q '^checked ' <<<"$out" || { echo "checked 0"; echo "no answer from Chromium"; return; }
  sed '/^$/d' <<<"$out"
}

# browser_shows_all PAGE [MIN]: fails the test unless Chromium loads every
# picture and style sheet of the page, and the page has at least MIN of
# them (default 1).
browser_shows_all() {
  local out count missing
  out=$(browser_unloaded "$1")
  count=$(sed -n 's/^checked //p' <<<"$out")
  missing=$(grep -v '^checked ' <<<"$out")
  [ -z "$missing" ] || fail "Chromium misses in $1: $missing"
  [ "${count:-0}" -ge "${2:-1}" ] || fail "$1 has $count pictures and style sheets, not ${2:-1}"
  echo "Chromium shows all $count pictures and style sheets of $(basename "$1")"
}
