# What the real-window checks under X11 (real_window_check.sh) and Wayland (wayland_window_check.sh)
# share: waiting on conditions, reading a screenshot as a player would, and holding the window's
# pictures against the committed screenshots. Sourced, not run; the caller sets `program`,
# `layout_program` (brikon_layout, which prints the forms' layout), `output` and, for the
# comparison, `committed` (the folder of the committed screenshots, or empty), and defines
# `screenshot FILE`.

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs a command until it succeeds, for at most $1 seconds; fails when it never did.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@" 2>/dev/null; do
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}

# The program's title, the caption of its boxes: its file name up to the first dot, lower case but
# the first character.
program_title() {
  local name
  name=$(basename "$1")
  name=${name%%.*}
  local rest=${name:1}
  echo "${name:0:1}${rest,,}"
}

clamped() { echo $(($1 > $2 ? $1 : $2)); }

# Every place, size and caption of the forms comes from their layout table, as brikon_layout prints
# it: form_caption[FORM] and form_client[FORM] ("WIDTH HEIGHT") of each form, control_box[FORM.NAME]
# ("LEFT TOP WIDTH HEIGHT") of each control, in client coordinates.
declare -A form_caption=() form_client=() control_box=()
read_layout() {
  local printed line fields
  printed=$("$1") || {
    echo "FAIL: $1 printed no layout"
    exit 1
  }
  while IFS= read -r line; do
    IFS=$'\t' read -r -a fields <<<"$line"
    case ${fields[0]} in
      form)
        form_caption[${fields[1]}]=${fields[2]}
        form_client[${fields[1]}]="${fields[3]} ${fields[4]}"
        ;;
      control) control_box[${fields[1]}.${fields[2]}]="${fields[4]} ${fields[5]} ${fields[6]} ${fields[7]}" ;;
    esac
  done <<<"$printed"
}
read_layout "$layout_program"

main_caption_prefix=${form_caption[Form1]}
dialog_caption=${form_caption[GameOverTForm]}
read -r client_width client_height <<<"${form_client[Form1]}"
read -r dialog_width dialog_height <<<"${form_client[GameOverTForm]}"

# A control's rectangle: box FORM.NAME.
box() { echo "${control_box[$1]}"; }

# An ImageMagick rectangle (right and bottom included) from a control's top-left to the
# bottom-right corner given, and one of the whole control.
rectangle_from() {
  local left top
  read -r left top _ <<<"$(box "$1")"
  echo "rectangle $left,$top $2,$3"
}
control_rectangle() {
  local left top width height
  read -r left top width height <<<"$(box "$1")"
  echo "rectangle $left,$top $((left + width - 1)),$((top + height - 1))"
}

# The well control (the well picture's surface) and its client rectangle.
read -r well_x well_y well_w well_h <<<"$(box Form1.Image)"

# The client area of the main window in a screenshot: shot X Y (its top-left on the screen).
shot=""
client_x=0
client_y=0

# The unique colours of a client rectangle, as hex codes.
colours() {
  local left=$1 top=$2 width=$3 height=$4
  convert "$shot" -crop "${width}x${height}+$((client_x + left))+$((client_y + top))" +repage -unique-colors txt:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u
}

count_colour() {
  local left=$1 top=$2 width=$3 height=$4 colour=$5
  convert "$shot" -crop "${width}x${height}+$((client_x + left))+$((client_y + top))" +repage txt:- |
    grep -c "$colour" || true
}

body_colours="#1C6AC0 #20C01C #C01C98 #C02E1C #1CC098 #9C9C9C #DCC700"

# True when a band of the well, from client row $1 and $2 rows high, shows a tile's body colour.
blocks_in_band() {
  local band colour
  band=$(colours $((well_x + 20)) "$1" 200 "$2")
  for colour in $body_colours; do
    grep -qx "$colour" <<<"$band" && return 0
  done
  return 1
}

# True when the upper well shows a piece.
piece_shown() { blocks_in_band $((well_y + 2)) 100; }

# The inside of the well, in client coordinates: left top width height. The well picture draws it
# 21 pixels from the well control's left edge and 2 below its top, ten cells of 20 pixels wide.
well_inside=($((well_x + 21)) $((well_y + 2)) 200 358)

# What a player sees once a game runs: the white well with a piece in a tile colour, the counters
# and their captions, the next piece beside the well. The timer moves the piece on while the check
# takes its screenshots, and the piece is looked for wherever it is by then: on a busy machine it
# may have fallen out of the upper well, or landed and been followed by the next, and the well is
# then still mostly white.
check_game_picture() {
  local white area left top width height name black preview
  white=$(count_colour "${well_inside[@]}" "#FFFFFF")
  ((white * 10 >= well_inside[2] * well_inside[3] * 9)) || fail "the well is not white ($white white pixels)"
  blocks_in_band "${well_inside[1]}" "${well_inside[3]}" || fail "no tile colour in the well"
  for name in Label1 L_Score Label3 L_Niveau Label2 L_Lignes; do
    read -r left top width height <<<"$(box "Form1.$name")"
    black=$(count_colour "$left" "$top" "$width" "$height" "#000000")
    ((black > 3)) || fail "the counter label $name shows no text"
  done
  read -r -a area <<<"$(box Form1.Image1)"
  preview=$(colours "${area[@]}")
  [[ $(wc -l <<<"$preview") -gt 2 ]] || fail "the preview is empty"
  check_site_address
}

# The well control's part of a screenshot.
well_of() {
  convert "$1" -crop "${well_w}x${well_h}+$((client_x + well_x))+$((client_y + well_y))" +repage "$2"
}

# Left edge, in well pixels, of what differs between two pictures of the well: where the falling
# piece is, against the well before the game.
changed_left() {
  convert "$1" "$2" -compose difference -composite -threshold 0 -trim -format '%X' info: | tr -d '+'
}

# The parts of the window that hold what a game changes (the well, the preview, the counters'
# values) and of the dialog (the score, the name field with its blinking cursor), as ImageMagick
# rectangles in client coordinates.
# The counters' values grow to the right up to the client's edge, and so does the dialog's score.
read -r _ lines_top _ lines_height <<<"$(box Form1.L_Lignes)"
read -r _ score_top _ score_height <<<"$(box GameOverTForm.scoreTLabel)"
main_window_changes=("$(control_rectangle Form1.Image)" "$(control_rectangle Form1.Image1)"
  "$(rectangle_from Form1.L_Score $((client_width - 1)) $((lines_top + lines_height - 1)))")
dialog_changes=("$(rectangle_from GameOverTForm.scoreTLabel $((dialog_width - 1)) $((score_top + score_height - 1)))"
  "$(control_rectangle GameOverTForm.yourNameEdit)")

# The site's address under the logo is the one thing the build changes: it shows BRIKON_SITE_HOST,
# and a packager's host is not the one the committed screenshots were made with. Its label Label5
# starts where the layout puts it and is one line of the link font high (15 pixels, underline and
# descenders included); a long host runs to the client's right edge. Only that box is left out of
# the comparison, and check_site_address holds it to showing text in the link's blue instead.
link_line_height=15
read -r link_x link_y _ <<<"$(box Form1.Label5)"
site_address=("$(rectangle_from Form1.Label5 $((client_width - 1)) $((link_y + link_line_height - 1)))")

# The address's box shows the link's blue (0000FF, with the edges of its letters smoothed towards
# the background): a missing or miscoloured address fails though the comparison passes the box over.
check_site_address() {
  local blue
  blue=$(convert "$shot" -crop "$((client_width - link_x))x${link_line_height}+$((client_x + link_x))+$((client_y + link_y))" +repage \
    -fx 'b > 0.9 && r < 0.3 && g < 0.3' -format '%[fx:round(mean * w * h)]' info:)
  ((blue > 20)) || fail "the site's address under the logo shows no blue text ($blue pixels)"
}

# A font set-up of the checks' own, written to $1 with its cache in $2, for the program and
# nothing else: no fonts but the two it carries, drawn with Debian's default settings (grey
# smoothing, slight hinting). A run would otherwise take whatever the user running it and the
# machine have: a user's ~/.config/fontconfig (hinting, sub-pixel order), fonts in ~/.fonts or
# ~/.local/share/fonts, a Tahoma installed system-wide. Any of these changes the letters of every
# caption, pixel by pixel, for that user or that machine alone.
write_font_config() {
  cat >"$1" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <cachedir>$2</cachedir>
  <match target="pattern">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
</fontconfig>
EOF
}

# The client area of a picture, with the given rectangles blacked out.
masked_client() {
  local picture=$1 left=$2 top=$3 width=$4 height=$5 result=$6
  shift 6
  local draw=()
  for rectangle in "$@"; do
    draw+=(-draw "$rectangle")
  done
  convert "$picture" -crop "${width}x${height}+${left}+${top}" +repage -fill black "${draw[@]}" "$result"
}

# Where a client area of WIDTH x HEIGHT lies in a committed screenshot of its framed window: the
# frame is as wide left, right and below, and the rest is the title bar above.
committed_client_offset() {
  local size picture_w picture_h
  size=$(identify -format '%w %h' "$1")
  read -r picture_w picture_h <<<"$size"
  local border=$(((picture_w - $2) / 2))
  echo "$border $((picture_h - $3 - border))"
}

# Holds a client area seen now against the same area of a committed screenshot, outside the parts a
# game changes: the pixels must be the same. $2 and $3 are the client's top-left in the committed
# screenshot.
same_as_committed() {
  local name=$1 committed_left=$2 committed_top=$3 seen=$4 seen_left=$5 seen_top=$6 width=$7 height=$8
  shift 8
  local reference=$committed/$name
  [[ -f $reference ]] || { fail "no committed screenshot $reference"; return; }
  masked_client "$reference" "$committed_left" "$committed_top" "$width" "$height" "$output/committed-$name" "$@"
  masked_client "$seen" "$seen_left" "$seen_top" "$width" "$height" "$output/seen-$name" "$@"
  local differing
  differing=$(compare -metric AE "$output/committed-$name" "$output/seen-$name" "$output/difference-$name" 2>&1 ||
    true)
  [[ $differing == 0 ]] ||
    fail "$differing pixels of the window differ from the committed screenshot $name (see $output/difference-$name)"
}

# The conditions of the first moves, waited on by both checks. Each takes a new screenshot into
# $shot; moved_twice holds the well against the empty one ($output/well-empty.png) and the
# piece's first place ($start_left).
well_painted() { screenshot "$shot" && [[ $(colours $((well_x + 22)) $((well_y + 276)) 190 50) == "#FFFFFF" ]]; }
game_started() { screenshot "$shot" && piece_shown; }
moved_twice() {
  screenshot "$shot"
  well_of "$shot" "$output/well-moved.png"
  (($(changed_left "$output/well-empty.png" "$output/well-moved.png") == start_left - 40))
}
